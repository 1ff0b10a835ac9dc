// language-sweep: every screen that carries texts, in each of the game's languages, checked and
// drawn. The game runs headless to its title; then, for each language chosen through the
// selector as a child would choose it, the title, the selector open, the preloader panel, the
// leave and resume panels and every popup of the sample consent description are shown in turn.
// Every text field on the stage is checked: its laid-out text must stay inside its box (and a
// single-line field on one line) with a glyph for every character. Each language gets a contact
// sheet (OUT/<code>.png); each fault is one line "<code> <key> <field>: <what>" on stderr, and the
// exit code is 1 when there is any.
//
//   language-sweep [--assets DIR] [--samples DIR] [--out DIR] [--languages EN,DE,...]
#include "app/Game.h"
#include "app/Options.h"
#include "framework/GameRoot.h"
#include "localization/LanguageFiles.h"
#include "localization/Localization.h"
#include "localization/McComboBox.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "privacy/CtrlEU.h"
#include "reel/Clip.h"
#include "reel/Image.h"
#include "reel/Stage.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"
#include "reel/TextLayout.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sweep {

namespace fs = std::filesystem;

constexpr int kColumns = 3;
constexpr double kTileScale = 1.0 / 3;
constexpr long kTitleTickLimit = 1500;
constexpr int kDialogWidth = 800; // the leave dialog's design size
constexpr int kDialogHeight = 480;

struct Settings {
    std::string assets;
    std::string samples;
    std::string out = "language-sweep";
    std::set<std::string> languages; // empty: all
};

namespace {
std::string pathOf(const reel::DisplayObject& o) {
    std::string path = o.name().empty() ? "?" : o.name();
    for (const auto* p = o.parent(); p != nullptr && p->parent() != nullptr; p = p->parent()) {
        path = (p->name().empty() ? "?" : p->name()) + "." + path;
    }
    return path;
}
} // namespace

class Sweep {
public:
    explicit Sweep(Settings s) : settings_(std::move(s)) {}

    int run() {
        fs::path data = fs::temp_directory_path() / ("frosty-sweep-" + std::to_string(::getpid()));
        fs::remove_all(data);
        app::Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.language = "en";
        o.consentServer = "http://127.0.0.1:9"; // none: the defaults apply
        o.assetsDir = settings_.assets;
        app::Game game(o, clock_);
        if (!game.start()) {
            std::cerr << "language-sweep: the game does not start\n";
            return 2;
        }
        game_ = &game;
        auto* loc = waitForTitle();
        if (loc == nullptr) {
            std::cerr << "language-sweep: no title with the language selector after "
                      << kTitleTickLimit << " ticks\n";
            return 2;
        }
        fs::create_directories(settings_.out);
        loadSamples();
        auto combo = loc->mcComboBox();
        const auto& langs = loc->languages();
        for (std::size_t i = 0; i < langs.size(); ++i) {
            const auto& code = langs[i]->fileCode;
            if (!settings_.languages.empty() && !settings_.languages.count(code)) {
                continue;
            }
            sheet(*loc, *combo, i);
        }
        game_ = nullptr;
        fs::remove_all(data);
        std::cerr << "language-sweep: " << sheets_ << " languages, " << checked_
                  << " texts checked, " << faults_ << " faults\n";
        return faults_ == 0 ? 0 : 1;
    }

private:
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            now_ += reel::Stage::kTickMs;
            clock_.set(now_);
            if (auto* s = game_->services()) {
                s->poll();
            }
            game_->stage().tick(now_);
        }
    }

    localization::Localization* waitForTitle() {
        for (long t = 0; t < kTitleTickLimit; ++t) {
            tick();
            auto* root = framework::GameRoot::instance();
            auto* loc = root != nullptr ? dynamic_cast<localization::Localization*>(&root->text())
                                        : nullptr;
            if (loc != nullptr) {
                auto combo = loc->mcComboBox();
                if (combo && combo->stage() != nullptr && combo->art()) {
                    tick(2);
                    return loc;
                }
            }
        }
        return nullptr;
    }

    void loadSamples() {
        std::ifstream d(settings_.samples + "/wheel_first_start.txt");
        std::stringstream text;
        text << d.rdbuf();
        description_ = text.str();
        std::ifstream t(settings_.samples + "/wheel_first_start.translations.json");
        translations_ = nlohmann::json::parse(t, nullptr, false);
        if (description_.empty() || !translations_.is_object()) {
            std::cerr << "language-sweep: no sample description in " << settings_.samples << "\n";
        }
    }

    std::string sampleIn(const std::string& code) const {
        std::string text = description_;
        if (!translations_.is_object() || !translations_.contains(code)) {
            return text; // the sample's own English
        }
        for (const auto& [english, local] : translations_[code].items()) {
            for (auto at = text.find(english); at != std::string::npos;
                 at = text.find(english, at + 1)) {
                text.replace(at, english.size(), local.get<std::string>());
            }
        }
        return text;
    }

    void check(const std::string& code, const std::string& screen,
               const localization::Localization& loc) {
        std::function<void(const reel::DisplayObject&)> walk = [&](const reel::DisplayObject& o) {
            if (!o.visible() || o.alpha() <= 0) {
                return;
            }
            if (const auto* t = dynamic_cast<const reel::TextField*>(&o)) {
                checkField(code, screen, loc, *t);
            }
            if (const auto* c = dynamic_cast<const reel::Container*>(&o)) {
                for (std::size_t i = 0; i < c->numChildren(); ++i) {
                    walk(*c->childAt(i));
                }
            }
        };
        walk(game_->stage());
    }

    void checkField(const std::string& code, const std::string& screen,
                    const localization::Localization& loc, const reel::TextField& t) {
        if (t.text().empty() || t.box().width <= 2) {
            return;
        }
        ++checked_;
        std::string key = loc.keyOf(t);
        std::string where = code + " " + (key.empty() ? "-" : key) + " " + screen + ":" + pathOf(t);
        bool spills = reel::TextFit::overflows(t);
        bool lines = !t.multiline() && t.numLines() > 1;
        if (spills || lines) {
            fault(where, "overflows its box (" + t.text() + ")");
        }
        if (int missing = reel::TextFit::missingGlyphs(t); missing > 0) {
            fault(where, std::to_string(missing) + " missing glyphs (" + t.text() + ")");
        }
    }

    void fault(const std::string& where, const std::string& what) {
        ++faults_;
        std::cerr << where << ": " << what << "\n";
    }

    // The stage, a third of its size, into the next tile of the sheet (drawn into a tile of its
    // own first, so what lies beyond the stage stays out of the neighbours).
    void shoot(reel::Image& sheet, int& tile) {
        int w = static_cast<int>(reel::Stage::kWidth * kTileScale);
        int h = static_cast<int>(reel::Stage::kHeight * kTileScale);
        reel::Image shot(w, h, 0xFFFFFFFF);
        reel::Matrix m;
        m.a = m.d = kTileScale;
        shot.draw(game_->stage(), m);
        int x0 = (tile % kColumns) * w, y0 = (tile / kColumns) * h;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                sheet.setPixel(x0 + x, y0 + y, shot.pixel(x, y));
            }
        }
        ++tile;
    }

    void sheet(localization::Localization& loc, localization::McComboBox& combo, std::size_t row) {
        reel::Stage& stage = game_->stage();
        combo.choose(row); // as a tap on the row does
        const std::string code = loc.languages()[row]->fileCode;
        int tiles = 2 + 1 + 2 + 8;
        int rows = (tiles + kColumns - 1) / kColumns;
        reel::Image image(static_cast<int>(reel::Stage::kWidth * kTileScale * kColumns),
                          static_cast<int>(reel::Stage::kHeight * kTileScale * rows), 0xFFFFFFFF);
        int tile = 0;

        tick(2);
        check(code, "title", loc);
        shoot(image, tile);

        // The selector open, as the pointer over it opens it.
        auto face = combo.art()->bounds(nullptr);
        stage.pointerMove({face.x + face.width / 2, face.y + face.height / 2});
        tick(2);
        check(code, "selector", loc);
        shoot(image, tile);
        stage.pointerMove({640, 100});
        tick(2);

        // The preloader panel's two texts, as the root writes them.
        if (auto panel = game_->library().create("PreloaderPanel")) {
            panel->setPosition(640, 560);
            stage.addChild(panel);
            for (int frame : {1, 2}) {
                panel->gotoAndStop(frame);
                if (auto loading = panel->childAs<reel::TextField>("loading")) {
                    loc.locText(loading, "IDS_TR_LOADING", 1, true, "caseUp");
                }
                if (auto wait = panel->childAs<reel::TextField>("wait")) {
                    loc.locText(wait, "IDS_TR_PLEASE_WAIT", 1);
                }
                check(code, "preloader" + std::to_string(frame), loc);
            }
            shoot(image, tile);
            stage.removeChild(*panel);
        }

        // The leave dialog's two panels at the dialog's size (95 % of the stage's width, 800 : 480,
        // centred); their texts write themselves on their first frame.
        struct Written {
            const char* button; // empty: the panel's own line
            const char* field;
            const char* key;
        };
        const std::vector<std::pair<const char*, std::vector<Written>>> panels = {
            {"LeavePanel",
             {{"", "exit", "IDS_TR_EXIT_THE_GAME"},
              {"leaveui_yes", "yes", "IDS_TR_YES"},
              {"leaveui_no", "no", "IDS_TR_NO"}}},
            {"ResumePanel",
             {{"", "resume", "IDS_TR_RESUME_THE_GAME"}, {"leaveui_yes", "yes", "IDS_TR_YES"}}},
        };
        for (const auto& [name, written] : panels) {
            auto panel = game_->library().create(name);
            if (!panel) {
                fault(code + " - " + name, "no such symbol");
                continue;
            }
            const int stageW = static_cast<int>(reel::Stage::kWidth);
            const int stageH = static_cast<int>(reel::Stage::kHeight);
            const int width = stageW * 95 / 100;
            const int height = width * kDialogHeight / kDialogWidth;
            panel->setScaleX(static_cast<double>(width) / kDialogWidth);
            panel->setScaleY(static_cast<double>(height) / kDialogHeight);
            panel->setPosition((stageW - width) / 2, (stageH - height) / 2);
            stage.addChild(panel);
            tick(2);
            // Each text must have been written by its key: a missing child or binding leaves the
            // field empty, which the overflow check alone would pass.
            for (const auto& w : written) {
                std::shared_ptr<reel::Container> holder = panel;
                if (*w.button != 0) {
                    holder = panel->childAs<reel::Container>(w.button);
                }
                auto field = holder ? holder->childAs<reel::TextField>(w.field) : nullptr;
                if (!field || loc.keyOf(*field) != w.key || field->text().empty()) {
                    std::string path =
                        *w.button != 0 ? std::string(w.button) + "." + w.field : w.field;
                    fault(code + " " + w.key + " " + name + ":" + path, "not written");
                }
            }
            check(code, name, loc);
            shoot(image, tile);
            stage.removeChild(*panel);
        }

        // The consent popups of the sample description, in this language where it has one.
        auto ctrl = std::make_shared<privacy::CtrlEU>(false);
        stage.addChild(ctrl);
        ctrl->setPosition(640, 384);
        ctrl->parse(sampleIn(code));
        for (const auto& popup : ctrl->popupNames()) {
            ctrl->makePopup(popup);
            if (!ctrl->popupShown()) {
                continue;
            }
            check(code, popup, loc);
            if (tile < tiles) {
                shoot(image, tile);
            }
        }
        stage.removeChild(*ctrl);
        ctrl.reset();
        tick(1);

        auto png = image.encodePng();
        std::ofstream out(fs::path(settings_.out) / (code + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        ++sheets_;
    }

    Settings settings_;
    platform::ManualClock clock_;
    app::Game* game_ = nullptr;
    double now_ = 0;
    std::string description_;
    nlohmann::json translations_;
    int checked_ = 0;
    int faults_ = 0;
    int sheets_ = 0;
};

} // namespace sweep

int main(int argc, char** argv) {
    sweep::Settings s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "language-sweep: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--assets") {
            s.assets = value();
        } else if (a == "--samples") {
            s.samples = value();
        } else if (a == "--out") {
            s.out = value();
        } else if (a == "--languages") {
            std::stringstream list(value());
            for (std::string code; std::getline(list, code, ',');) {
                s.languages.insert(code);
            }
        } else {
            std::cerr << "usage: language-sweep [--assets DIR] [--samples DIR] [--out DIR] "
                         "[--languages EN,DE,...]\n";
            return 2;
        }
    }
    if (s.assets.empty()) {
        s.assets = app::Game::findAssets("");
    }
    if (s.samples.empty()) {
        s.samples = s.assets + "/../tests/privacy/descriptions";
    }
    platform::Log::instance().setSink([](std::string_view) {});
    return sweep::Sweep(std::move(s)).run();
}
