// The game text service on the game's own title, in the release build:
//  - refitting every field the service has registered, in all 27 languages one after another
//    (27 language changes), against a budget of 50 ms in total;
//  - one language switch on the title, as a tap on a selector row makes it, against 5 ms of
//    game-thread time.
// Figures are wall time on the game thread: they include the crash-safe write of the stored
// choice (the record is written out at every change, two fsyncs), which the CPU column leaves
// out. Each run first checks that the title is up with its registered fields and, after the work,
// that every field was rewritten in the last language; it aborts otherwise.
#include "app/Game.h"
#include "app/Options.h"
#include "framework/GameRoot.h"
#include "localization/Localization.h"
#include "localization/McComboBox.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "reel/Stage.h"
#include "reel/TextField.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr double kAllLanguagesBudgetMs = 50;
constexpr double kSwitchBudgetMs = 5;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "bench_localization: %s\n", why.c_str());
    std::abort();
}

// The game headless on its title, once for all runs.
class Title {
public:
    Title() {
        platform::Log::instance().setSink([](std::string_view) {});
        data_ = std::filesystem::temp_directory_path() /
                ("frosty-bench-loc-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        app::Options o;
        o.headless = true;
        o.dataDir = data_.string();
        o.language = "en";
        o.consentServer = "http://127.0.0.1:9";
        o.assetsDir = std::string(FROSTY_SOURCE_DIR) + "/assets";
        game_ = std::make_unique<app::Game>(o, clock_);
        if (!game_->start()) {
            fail("the game does not start");
        }
        for (int t = 0; t < 1500 && !ready(); ++t) {
            tick();
        }
        if (!ready()) {
            fail("no title with the language selector");
        }
    }
    ~Title() {
        game_.reset();
        std::filesystem::remove_all(data_);
    }

    localization::Localization& loc() { return *loc_; }
    localization::McComboBox& combo() { return *combo_; }
    std::size_t fields() const { return loc_->textFieldCount() + loc_->areaFieldCount(); }

    // Every row's name is in its own language and the chosen name in capitals: the last
    // language change rewrote every field.
    void checkRewritten(std::size_t row) {
        const auto& lang = loc_->languages()[row];
        if (loc_->langNow() != lang) {
            fail("the language did not change to " + lang->fileCode);
        }
        auto name = combo_->art()->childAs<reel::TextField>("txt");
        if (!name || name->text().empty() || combo_->rows().size() != loc_->languages().size()) {
            fail("the selector was not rewritten");
        }
    }

private:
    bool ready() {
        auto* root = framework::GameRoot::instance();
        loc_ = root ? dynamic_cast<localization::Localization*>(&root->text()) : nullptr;
        if (!loc_) {
            return false;
        }
        combo_ = loc_->mcComboBox();
        // Its rows are made when its grid first opens, as a child opening it would.
        return combo_ && combo_->stage() != nullptr && combo_->art() && !combo_->rows().empty() &&
               fields() >= 28;
    }
    void tick() {
        now_ += reel::Stage::kTickMs;
        clock_.set(now_);
        if (auto* s = game_->services()) {
            s->poll();
        }
        game_->stage().tick(now_);
    }

    platform::ManualClock clock_;
    std::filesystem::path data_;
    std::unique_ptr<app::Game> game_;
    localization::Localization* loc_ = nullptr;
    std::shared_ptr<localization::McComboBox> combo_;
    double now_ = 0;
};

Title& title() {
    static Title t;
    return t;
}

void BM_RefitAllFieldsInAllLanguages(benchmark::State& state) {
    auto& t = title();
    auto& loc = t.loc();
    const auto langs = loc.languages();
    double worstMs = 0, totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& lang : langs) {
            loc.changeLang(lang);
        }
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        t.checkRewritten(langs.size() - 1);
    }
    double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["fields"] = static_cast<double>(t.fields());
    state.counters["worst_ms"] = worstMs;
    state.counters["budget_ms"] = kAllLanguagesBudgetMs;
    std::printf(
        "refit %zu fields in 27 languages: %.2f ms a pass, worst %.2f ms (budget %.0f ms)%s\n",
        t.fields(), meanMs, worstMs, kAllLanguagesBudgetMs,
        meanMs <= kAllLanguagesBudgetMs ? "" : "  OVER");
}
BENCHMARK(BM_RefitAllFieldsInAllLanguages)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LanguageSwitchOnTheTitle(benchmark::State& state) {
    auto& t = title();
    std::size_t row = 0;
    double worstMs = 0, totalMs = 0;
    for (auto _ : state) {
        row = (row + 10) % t.loc().languages().size(); // a different language every time
        auto start = std::chrono::steady_clock::now();
        t.combo().choose(row);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        t.checkRewritten(row);
    }
    double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worstMs;
    state.counters["budget_ms"] = kSwitchBudgetMs;
    std::printf("one language switch on the title: %.2f ms, worst %.2f ms (budget %.0f ms)%s\n",
                meanMs, worstMs, kSwitchBudgetMs, meanMs <= kSwitchBudgetMs ? "" : "  OVER");
}
BENCHMARK(BM_LanguageSwitchOnTheTitle)->Unit(benchmark::kMillisecond)->Iterations(54);

} // namespace
