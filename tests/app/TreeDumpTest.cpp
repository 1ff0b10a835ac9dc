#include "app/TreeDump.h"

#include "framework/GestureSource.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "support/SourceDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {
namespace {

using nlohmann::json;

// A clip that waits for a tap on its pad while `waits` is set.
class Waiter : public reel::Clip, public framework::GestureSource {
public:
    bool waits = true;
    std::optional<framework::Gesture> gesture() const override {
        if (!waits) {
            return std::nullopt;
        }
        reel::Rect r = childByName("pad")->bounds(nullptr);
        return framework::Gesture::tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

class TreeDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.add<Waiter>("Waiter");
        std::ifstream in(sourceDir() + "/tests/app/fixtures/dump.json");
        std::stringstream text;
        text << in.rdbuf();
        auto r = reel::LibraryLoader::loadText(library, "dump.json", text.str());
        ASSERT_TRUE(r.ok());
        scene = library.create("DumpScene");
        stage->addChild(scene);
    }

    static const json& child(const json& node, const std::string& name) {
        for (const auto& c : node["children"]) {
            if (c["name"] == name) {
                return c;
            }
        }
        static const json none;
        ADD_FAILURE() << "no child " << name;
        return none;
    }
    static void expectRect(const json& got, reel::Rect want, const std::string& what) {
        ASSERT_TRUE(got.is_array() && got.size() == 4) << what << ": " << got;
        EXPECT_NEAR(got[0].get<double>(), want.x, 1) << what;
        EXPECT_NEAR(got[1].get<double>(), want.y, 1) << what;
        EXPECT_NEAR(got[2].get<double>(), want.width, 1) << what;
        EXPECT_NEAR(got[3].get<double>(), want.height, 1) << what;
    }

    reel::ClassRegistry registry;
    reel::Library library{&registry};
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Clip> scene;
};

TEST_F(TreeDumpTest, ClipsListTheirTimelineAndVisibleExtent) {
    scene->gotoAndStop(6);
    json s = TreeDump::node(*scene);
    EXPECT_EQ(s["kind"], "clip");
    EXPECT_EQ(s["symbol"], "DumpScene");
    EXPECT_EQ(s["class"], "reel::Clip"); // no class bound: the runtime type
    EXPECT_EQ(s["frame"], 6);
    EXPECT_EQ(s["frames"], 10);
    EXPECT_EQ(s["label"], "mid");
    EXPECT_EQ(s["playing"], false);
    EXPECT_EQ(s["children"].size(), 8u);

    const json& prop = child(s, "prop");
    EXPECT_EQ(prop["frames"], 4);
    EXPECT_EQ(prop["label"], nullptr);
    expectRect(prop["bounds"], {200, 100, 60, 80}, "scaled prop");
    const json& hidden = child(s, "hidden");
    EXPECT_EQ(hidden["visible"], false);
    expectRect(hidden["bounds"], {900, 700, 30, 40}, "hidden prop, as if shown");
    const json& target = child(s, "target");
    EXPECT_EQ(target["kind"], "area");
    expectRect(target["bounds"], {500, 500, 100, 100}, "area");
    expectRect(child(s, "clear")["bounds"], {1100, 20, 30, 40}, "transparent prop, as if shown");
    // The scene's extent: what it draws; the hidden and transparent props and the area left out.
    expectRect(s["bounds"], {0, 20, 1000, 400}, "scene");

    scene->setPosition(10, 5);
    expectRect(TreeDump::node(*scene)["children"][0]["bounds"], {20, 25, 100, 50}, "moved card");
}

TEST_F(TreeDumpTest, TextFieldsListTheirLayoutInStageUnits) {
    scene->setPosition(0, 10);
    json s = TreeDump::node(*scene);
    const json& left = child(s, "left");
    EXPECT_EQ(left["kind"], "text");
    EXPECT_EQ(left["text"], "Hello");
    EXPECT_EQ(left["size"], 20);
    EXPECT_EQ(left["lines"], 1);
    EXPECT_EQ(left["overflow"], false);
    EXPECT_EQ(left["missingGlyphs"], 0);
    expectRect(left["box"], {0, 310, 400, 60}, "box");
    const json& e = left["extent"];
    EXPECT_NEAR(e[0].get<double>(), 2, 1); // the gutter
    EXPECT_NEAR(e[1].get<double>(), 312, 1);
    EXPECT_GT(e[2].get<double>(), 40);
    EXPECT_LT(e[2].get<double>(), 70);
    EXPECT_NEAR(e[3].get<double>(), 27, 2); // one line of a 20-unit font

    const json& centred = child(s, "centred")["extent"];
    EXPECT_NEAR(centred[0].get<double>() + centred[2].get<double>() / 2, 800, 1);
    EXPECT_NEAR(centred[2].get<double>(), e[2].get<double>(), 0.5);

    EXPECT_EQ(child(s, "tight")["overflow"], true);
}

TEST_F(TreeDumpTest, WaitingObjectsShowTheirGesture) {
    auto waiter = std::static_pointer_cast<Waiter>(library.create("Waiter"));
    waiter->setPosition(100, 200);
    stage->addChild(waiter);
    json w = TreeDump::node(*waiter);
    EXPECT_EQ(w["class"], "Waiter");
    EXPECT_EQ(w["waiting"], true);
    EXPECT_EQ(w["gesture"]["kind"], "tap");
    EXPECT_EQ(w["gesture"]["points"], json::parse("[[140, 240]]"));
    waiter->waits = false;
    w = TreeDump::node(*waiter);
    EXPECT_EQ(w["waiting"], false);
    EXPECT_FALSE(w.contains("gesture"));
}

TEST_F(TreeDumpTest, DocumentHoldsTheStageAndNothingChanges) {
    scene->gotoAndPlay(3);
    json doc = TreeDump::document(*stage);
    EXPECT_EQ(doc["step"], nullptr); // no step controller runs
    EXPECT_TRUE(doc["state"].is_object());
    EXPECT_EQ(doc["stage"]["children"].size(), 1u);
    EXPECT_EQ(scene->currentFrame(), 3);
    EXPECT_TRUE(scene->isPlaying());
}

} // namespace
} // namespace app
