/*
 * Ties a stage, a library and a class registry together so that a test can load symbols, place
 * them as clips and move time on. A derived SetUp has to call this one first, or the library does
 * not know the registry.
 */
#pragma once

#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace reel::test {

// A stage with a library loaded from JSON text, and a record of what happened, in order.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override { library.setRegistry(&registry); }
    // Members are destroyed in reverse order, events before stage, so the clips come off here
    // while the list is still there.
    void TearDown() override { stage->removeChildren(); }

    void load(const std::string& json) {
        auto r = LibraryLoader::loadText(library, "fixture.json", json);
        ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    }
    std::shared_ptr<Clip> place(const std::string& symbol) {
        auto c = library.create(symbol);
        EXPECT_TRUE(c) << symbol;
        if (c) {
            stage->addChild(c);
        }
        return c;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // tick takes the running time, not a step, so now keeps growing across calls.
            now += Stage::kTickMs;
            stage->tick(now);
        }
    }

    ClassRegistry registry;
    Library library;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::string> events;
    LogCapture log;
    double now = 0;
};

} // namespace reel::test
