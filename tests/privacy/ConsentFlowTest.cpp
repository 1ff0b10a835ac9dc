/*
 * Plays whole starts of the game against a consent server on loopback and checks the popups, the
 * stored values and the reports sent. A test gives the server a description, calls startGame(),
 * waits with showing() or settled() and taps its way through; restart() and another startGame()
 * then show what storage carried over. The server's handlers run on its own threads and share
 * mutex_ with the counting methods. Log lines stand as evidence where a step leaves no other
 * trace, which is why tests clear the log between runs.
 */
#include "ConsentFixture.h"
#include "LoopbackServers.h"
#include "platform/QueryString.h"
#include "privacy/elements/PubAge9Btn.h"
#include "privacy/elements/PubButton.h"
#include "privacy/elements/PubParentsTask.h"
#include "reel/TextField.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace privacy::test {
namespace {

// The consent server on loopback: it serves a popup description and takes consent reports,
// and keeps every request's query.
class ConsentServer {
public:
    ConsentServer() : http_(std::make_unique<httplib::Server>()) {
        // One path takes both kinds of request: application_id marks a request for the
        // description, and a query without it is a consent report.
        http_.server().Get("/consent.php", [this](const httplib::Request& req,
                                                  httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The query is kept as it was sent, still encoded and with its '?', so tests can check
            // the encoding itself. A target without '?' gives an empty string.
            std::string query =
                req.target.substr(req.target.find('?') == std::string::npos ? req.target.size()
                                                                            : req.target.find('?'));
            bool describe = req.has_param("application_id");
            (describe ? descriptionQueries : reports).push_back(query);
            if (describe) {
                // The query is already counted at this point, so a test can see that the request
                // has arrived. Waiting gives up the lock, which lets descriptionCount() and
                // release() in; the five seconds bound a hold that nobody releases.
                if (holdDescription) {
                    // A server that does not answer in time; released by the test.
                    released_.wait_for(lock, std::chrono::seconds(5),
                                       [this] { return !holdDescription; });
                }
                res.set_content(description, "text/plain");
            } else {
                res.status = reportStatus;
                res.set_content("ok", "text/plain");
            }
        });
    }
    // Lets a held handler go, or taking the server down could have to sit out the rest of its five
    // seconds.
    ~ConsentServer() { release(); }
    void serveEuZone() {
        // Without this call the path has no handler here, and euChecks stays at 0.
        http_.server().Get("/cookie.privacy.php",
                           [this](const httplib::Request&, httplib::Response& res) {
                               std::lock_guard lock(mutex_);
                               ++euChecks;
                               res.set_content(euAnswer, "application/json");
                           });
    }
    int euCount() {
        std::lock_guard lock(mutex_);
        return euChecks;
    }
    std::string base() const { return http_.url(""); }
    void release() {
        std::lock_guard lock(mutex_);
        holdDescription = false;
        released_.notify_all();
    }
    std::size_t descriptionCount() {
        std::lock_guard lock(mutex_);
        return descriptionQueries.size();
    }
    std::size_t reportCount() {
        std::lock_guard lock(mutex_);
        return reports.size();
    }
    // The fields of the last report by name ("" when there was none).
    std::map<std::string, std::string> lastReport() {
        std::lock_guard lock(mutex_);
        std::map<std::string, std::string> out;
        // A lone "?" carries no fields. Otherwise the '?' is cut off before decoding:
        // "?&int_age=7" is decoded from "&int_age=7". If a name comes twice, the later value wins.
        if (!reports.empty() && reports.back().size() > 1) {
            for (auto& [k, v] : platform::QueryString::decode(reports.back().substr(1))) {
                out[k] = v;
            }
        }
        return out;
    }

    // Set these before the request that is meant to see them: the handler reads them at the moment
    // it answers.
    std::string description;
    int reportStatus = 200;
    bool holdDescription = false;
    std::string euAnswer;
    int euChecks = 0;
    std::vector<std::string> descriptionQueries;
    std::vector<std::string> reports;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // Declared last so that it is destroyed first, while the mutex and the strings its handlers
    // use still exist.
    LoopbackHttpServer http_;
};

class ConsentFlow : public ConsentFixture {
protected:
    // Keys are named children of the element's art, which is its first child. A failed ASSERT
    // leaves this helper but not the test, which then goes on to its next wait.
    void tapKey(const std::string& element, const std::string& key) {
        auto e = std::dynamic_pointer_cast<reel::Container>(el(element));
        ASSERT_TRUE(e && e->numChildren() > 0) << element;
        auto art = std::dynamic_pointer_cast<reel::Container>(e->childAt(0));
        ASSERT_TRUE(art && art->childByName(key)) << key;
        tapOn(*art->childByName(key));
    }
    void tapButton(const std::string& name) {
        auto b = std::dynamic_pointer_cast<elements::PubButton>(el(name));
        ASSERT_TRUE(b) << name << " on " << ctrl().shownPopup();
        // The middle of the background is tapped, so a label that reaches past it cannot shift the
        // point.
        tapOn(*b->background());
    }
    // A parent who knows the answer.
    void solve(const std::string& name) {
        auto task = std::dynamic_pointer_cast<elements::PubParentsTask>(el(name));
        ASSERT_TRUE(task) << name;
        // Compares texts: with a result of 12 it taps the button reading "12". It returns right
        // after the tap, because the press may already have replaced the popup and its buttons.
        for (int i = 0; i < 6; ++i) {
            auto b = task->art()->childAs<reel::Clip>("b" + std::to_string(i));
            if (b->childAs<reel::TextField>("txt")->text() == std::to_string(task->result)) {
                tapOn(*b);
                return;
            }
        }
        FAIL() << "the right answer is on no button";
    }
    bool showing(const std::string& popup) {
        // The controller does not exist until the game has made it, so its absence counts as "not
        // yet".
        return tickUntil([&] { return CtrlEU::INS() && ctrl().shownPopup() == popup; });
    }
    bool settled() {
        return tickUntil(
            [] { return shell::BootUp::instance() && shell::BootUp::instance()->isInit(); });
    }
    std::string stored(const std::string& name) {
        const auto* level = pubEU().get("level");
        // Tells three cases apart: "absent" for a name never saved, "null" for a name saved
        // without a value, and otherwise the number as text, so 0 reads "0". It suits numeric
        // values alone; a stored text would make get<double>() throw.
        if (level == nullptr || !level->contains(name)) {
            return "absent";
        }
        return Value((*level)[name].is_null() ? Value() : Value((*level)[name].get<double>()))
            .text();
    }
    bool gameStarted() {
        // Moves the game on by 260 ticks before it looks, so calling it is a step of the test and
        // not a mere query.
        tick(260);
        return log.count("根据ID返回当前类  0") > 0;
    }

    ConsentServer server;
};

TEST_F(ConsentFlow, AChildUnderThirteenWithAParentThenASecondStart) {
    server.description = readDescription("keypad_first_start.txt");
    auto* root = startGame(server.base());
    ASSERT_TRUE(showing("popup_age")) << log.all();
    EXPECT_EQ(server.descriptionQueries.front(), "?&application_id=com.frostychef.game&os=LNX");
    EXPECT_FALSE(root->bar_content()->visible()); // hidden while a popup shows
    EXPECT_FALSE(shell::BootUp::instance()->isInit());

    // Seven is under thirteen, which leads to the parents' task before the question about ads.
    tapKey("agebtns9_keys", "b7");
    tapButton("btn_ok");
    ASSERT_TRUE(showing("popup_parents"));
    solve("prtask_task");
    ASSERT_TRUE(showing("popup_iba"));
    tapButton("btn_yes"); // a child's yes still gives no interest-based ads
    ASSERT_TRUE(settled());
    auto* boot = shell::BootUp::instance();
    EXPECT_FALSE(boot->isIBA());
    EXPECT_TRUE(boot->isCoppa());
    EXPECT_TRUE(boot->isCoppaEU());
    EXPECT_TRUE(root->bar_content()->visible());
    EXPECT_EQ(root->bar_content()->currentFrame(), 1);
    // The stored int_callback drops to 0 once the server has accepted the report. The report
    // itself still carries 1, as it was put together before that.
    ASSERT_TRUE(tickUntil([&] { return stored("int_callback") == "0"; })) << log.all();
    auto report = server.lastReport();
    const std::map<std::string, std::string> want = {{"int_age", "7"},
                                                     {"int_agree", "1"},
                                                     {"int_callback", "1"},
                                                     {"int_coppa", "1"},
                                                     {"int_coppa_eu", "1"},
                                                     {"int_iba", "0"},
                                                     {"int_parental_check", "1"},
                                                     {"int_btn_consent", "1"},
                                                     {"str_country", "GB"},
                                                     {"str_content_rating", "G"}};
    EXPECT_EQ(report, want); // int_from_menu is never reported
    EXPECT_EQ(server.reportCount(), 1u);
    EXPECT_EQ(stored("int_iba"), "0");
    EXPECT_EQ(stored("int_age"), "7");
    EXPECT_TRUE(gameStarted());

    restart();
    // The counts below are about the second start alone.
    log.clear();
    // The old GameMain went with the old stage, so root has to be taken anew.
    root = startGame(server.base());
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.descriptionCount(), 1u); // a returning user sends no request
    EXPECT_FALSE(ctrl().popupShown());
    EXPECT_EQ(log.count("SEVER_STRING_LOADED"), 0);
    EXPECT_TRUE(root->bar_content()->visible());
    EXPECT_TRUE(ctrl().btnMainConsent->visible()); // int_btn_consent is 1
    EXPECT_FALSE(shell::BootUp::instance()->isIBA());
    // Some ticks in which a second report would have the chance to go out.
    tick(30);
    EXPECT_EQ(server.reportCount(), 1u); // already reported
    // The consent button reopens the grown-ups' settings.
    tapOn(*ctrl().btnMainConsent);
    EXPECT_EQ(ctrl().shownPopup(), "popup_parents_flag");
    EXPECT_EQ(ctrl().getVal("int_from_menu").text(), "1");
}

// A run that ends between a script's save and goto=game: the next start runs the flow again,
// and its end is reported.
TEST_F(ConsentFlow, AFlowCutShortAfterASaveRunsAgainAtTheNextStart) {
    // popup_a saves int_agree=1 before the flow has ended, so int_agree alone cannot tell this
    // player from one who finished. Scale 0 hides the consent button.
    server.description =
        " btnMainConsent.scaleX:'0' popup_group:{"
        "  popup_a:{ btn_a:{text:'I am 8', onPress:'int_age=8; int_coppa=1; int_agree=1; "
        "save=1; goto=popup_b;'} }"
        "  popup_b:{ btn_b:{text:'Done', onPress:'int_parental_check=1; goto=game;'} } }";
    startGame(server.base());
    ASSERT_TRUE(showing("popup_a"));
    tapButton("btn_a");
    ASSERT_TRUE(showing("popup_b"));
    // This is the state that matters: agreed according to storage, with popup_b still unanswered.
    EXPECT_EQ(stored("int_agree"), "1");
    restart(); // the app goes away here
    log.clear();
    server.description.clear(); // the stored text is run, not the server's
    startGame(server.base());
    ASSERT_TRUE(showing("popup_a")) << log.all();
    EXPECT_EQ(log.count("did not end; it runs again"), 1);
    // Still the one request from the first start.
    EXPECT_EQ(server.descriptionCount(), 1u);
    EXPECT_FALSE(shell::BootUp::instance()->isInit());
    EXPECT_EQ(ctrl().getVal("int_coppa").text(), "1"); // what was given stands meanwhile
    // No wait between the two taps: the first press builds popup_b while its script runs, and
    // tapOn() ticks twice.
    tapButton("btn_a");
    tapButton("btn_b");
    ASSERT_TRUE(settled());
    // One report over both starts: the run that was cut short sent none.
    ASSERT_TRUE(tickUntil([&] { return server.reportCount() == 1; }));
    EXPECT_EQ(server.lastReport()["int_parental_check"], "1");
    EXPECT_EQ(server.lastReport()["int_age"], "8");
    restart(); // ended this time: a returning player
    log.clear();
    startGame(server.base());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(ctrl().popupShown());
    EXPECT_EQ(log.count("runs again"), 0);
}

TEST_F(ConsentFlow, AnAdultWhoRefusesInterestBasedAds) {
    server.description = readDescription("keypad_first_start.txt");
    startGame(server.base());
    ASSERT_TRUE(showing("popup_age"));
    // Two key presses, 3 and then 0, make the age 30. That is past the limit for children, so
    // popup_iba follows without the parents' task.
    tapKey("agebtns9_keys", "b3");
    tapKey("agebtns9_keys", "b0");
    tapButton("btn_ok");
    ASSERT_TRUE(showing("popup_iba"));
    tapButton("btn_no");
    ASSERT_TRUE(settled());
    EXPECT_FALSE(shell::BootUp::instance()->isIBA());
    EXPECT_FALSE(shell::BootUp::instance()->isCoppa());
    // The child in the first test is reported with the rating G.
    EXPECT_EQ(shell::BootUp::instance()->getContentRating(), "T");
    ASSERT_TRUE(tickUntil([&] { return server.reportCount() == 1; }));
    auto report = server.lastReport();
    EXPECT_EQ(report["int_iba"], "0");
    EXPECT_EQ(report["int_age"], "30");
    EXPECT_EQ(report["int_coppa"], "0");
    EXPECT_EQ(report.count("int_parental_check"), 0u); // only the parents' path sets it

    // Values from a description are text of the server's choosing: they travel encoded.
    ctrl().setVal("str_country", "G&B=1 x");
    // An accepted report sets int_callback to 0; 1 marks the values as not yet reported.
    ctrl().setVal("int_callback", 1);
    ctrl().makeCallbackToServer();
    ASSERT_TRUE(tickUntil([&] { return server.reportCount() == 2; }));
    // Sent bare, this value would split at '&' into str_country=G and a field B of its own. Here
    // it comes back whole, and the next check shows the escapes in the raw query: %26 for '&', %3D
    // for '=' and %20 for the blank.
    EXPECT_EQ(server.lastReport()["str_country"], "G&B=1 x");
    EXPECT_NE(server.reports.back().find("str_country=G%26B%3D1%20x"), std::string::npos);
}

TEST_F(ConsentFlow, AFailedReportIsSentAgainAtTheNextStart) {
    server.description = readDescription("buttons20_first_start.txt");
    // Consent is given in the usual way; it is just the report that the server turns down.
    server.reportStatus = 500;
    startGame(server.base());
    ASSERT_TRUE(showing("popup_age"));
    tapKey("agebtns20_keys", "b1"); // 18+
    tapButton("btn_ok");
    ASSERT_TRUE(showing("popup_iba"));
    tapButton("btn_yes");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shell::BootUp::instance()->isIBA());
    ASSERT_TRUE(tickUntil([&] { return log.count("consent report failed") == 1; }));
    // A 500 does not count as received, so the 1 stays in storage and the next start knows there
    // is a report to send.
    EXPECT_EQ(stored("int_callback"), "1");

    server.reportStatus = 200;
    restart();
    startGame(server.base());
    ASSERT_TRUE(settled());
    ASSERT_TRUE(tickUntil([&] { return stored("int_callback") == "0"; }));
    // The refused report counts as well, because the server keeps each query before it answers.
    // The second one goes out without any popup or new description.
    EXPECT_EQ(server.reportCount(), 2u);
    EXPECT_EQ(server.descriptionCount(), 1u);
    // The values come from storage, since nobody was asked in this run.
    EXPECT_EQ(server.lastReport()["int_age"], "18");
}

TEST_F(ConsentFlow, WithoutAServerTheDefaultsApplyOnceAndTheGameStarts) {
    // Nothing is expected to listen on that port, so the connection fails quickly and the boot
    // need not wait out its ticks.
    startGame("http://127.0.0.1:9");
    ASSERT_TRUE(settled());
    EXPECT_EQ(log.count("[PrivacyPolicy] loadDefaultGlobVar()"), 1);
    EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1);
    // One report without the int_callback check (the defaults set it to 0).
    EXPECT_EQ(log.count("[CtrlEU] consent report http://127.0.0.1:9/consent.php?"), 1);
    EXPECT_EQ(log.count("\t!!!!\tERROR [PrivacyPolice] loadPopupData: http://127.0.0.1:9/"), 1);
    // The offline defaults set int_iba to 1.
    EXPECT_TRUE(shell::BootUp::instance()->isIBA());
    EXPECT_FALSE(ctrl().btnMainConsent->visible());
    EXPECT_TRUE(gameStarted());
    // Counted again after gameStarted() has run 260 ticks: the 150-tick wait for a description
    // must not bring the defaults in a second time.
    EXPECT_EQ(log.count("[PrivacyPolicy] loadDefaultGlobVar()"), 1);
    EXPECT_EQ(stored("int_agree"), "null"); // the next start asks the server again
}

TEST_F(ConsentFlow, AServerThatNeverAnswersGetsOneHundredFiftyTicks) {
    server.holdDescription = true;
    server.description = readDescription("keypad_first_start.txt");
    startGame(server.base());
    // Makes sure the request is held at the server; otherwise the test could pass without one ever
    // being sent.
    ASSERT_TRUE(tickUntil([&] { return server.descriptionCount() == 1; }));
    // 140 stays under 150 with some room for ticks that passed while the request was on its way.
    tick(140);
    EXPECT_EQ(log.count("loadDefaultGlobVar()"), 0);
    ASSERT_TRUE(tickUntil([&] { return log.count("loadDefaultGlobVar()") == 1; }));
    EXPECT_LE(PrivacyPolicy::INS().waitTicks(), 151);
    ASSERT_TRUE(settled());
    server.release(); // the answer comes too late
    // The late answer is a valid description that would open popup_age if it were still used.
    tick(60);
    EXPECT_EQ(log.count("[CtrlEU] consent report"), 0); // a slow server is not sent the defaults
    EXPECT_EQ(log.count("[PrivacyPolicy] no popup description from "), 1);
    EXPECT_EQ(log.count("ERROR"), 0); // no network error either
    EXPECT_FALSE(ctrl().popupShown());
    EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1);
    EXPECT_EQ(log.count("loadDefaultGlobVar()"), 1);
    EXPECT_TRUE(gameStarted());
}

TEST_F(ConsentFlow, GarbageFromTheServerFallsBackToTheDefaults) {
    // 300 elements in one popup, more than the 256 that may be made at once.
    std::string tooMuch = "popup_group:{ popup_a:{ ";
    for (int i = 0; i < 300; ++i) {
        tooMuch += "btn_" + std::to_string(i) + ":{text:'x'} ";
    }
    tooMuch += "} }";
    // Each answer fails in its own way: a web page, a popup with an unknown element kind, nothing
    // at all, a popup whose elements are all invisible, and one with too many elements.
    const std::string answers[] = {
        "<html><body>502 Bad Gateway</body></html>",
        "btnMainConsent.scaleX:'1' popup_group:{ popup_a:{ zzz_x:{} } }", "",
        "popup_group:{ popup_a:{ btn_a:{visible:''} pic_b:{defPic:'BmpBgDark', alpha:'0'} } }",
        tooMuch};
    for (const auto& answer : answers) {
        server.description = answer;
        startGame(server.base());
        ASSERT_TRUE(settled()) << answer << "\n" << log.all();
        EXPECT_EQ(log.count("loadDefaultGlobVar()"), 1) << answer;
        EXPECT_FALSE(ctrl().popupShown());
        tick(30);
        EXPECT_EQ(log.count("[CtrlEU] consent report"), 0) << answer; // nothing to report
        // The defaults leave int_agree null, so the next pass is a first start again and asks the
        // server anew.
        restart();
        log.clear();
    }
    // An answer past the description cap is cut off as it arrives: a failed request.
    server.description = std::string(PrivacyPolicy::kMaxDescriptionBytes + 1, ' ');
    // The description is one byte over the cap: 262145 blanks against 262144.
    startGame(server.base());
    ASSERT_TRUE(settled());
    EXPECT_EQ(log.count("larger than 262144 bytes"), 1) << log.all();
    EXPECT_EQ(log.count("loadDefaultGlobVar()"), 1);
    // The text never gets as far as being loaded, unlike an answer that arrives whole and turns
    // out useless.
    EXPECT_EQ(log.count("SEVER_STRING_LOADED"), 0);
}

TEST_F(ConsentFlow, ADescriptionThatAnswersByItselfStillSettlesTheBoot) {
    // onStart sets int_agree, so no popup shows, and nothing ends the flow.
    const char* answers[] = {
        "btnMainConsent.scaleX:'1', onStart:' int_agree=1; int_iba=0; int_age=8;'",
        "onStart:' int_agree=0; int_iba=0;' popup_group:{ popup_a:{ btn_ok:{text:'OK'} } }",
    };
    for (const char* answer : answers) {
        server.description = answer;
        startGame(server.base());
        ASSERT_TRUE(tickUntil([&] { return log.count("SEVER_STRING_LOADED") == 1; }));
        // With no goto=game to end the flow, the boot settles once this delay has passed after
        // loading.
        tick(PrivacyPolicy::POPUP_REQUST_DELAY);
        ASSERT_TRUE(shell::BootUp::instance()->isInit()) << answer << "\n" << log.all();
        EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1) << answer;
        EXPECT_EQ(log.count("ends with its values"), 1) << answer;
        EXPECT_FALSE(ctrl().popupShown());
        // The description's answer stands: no interest-based ads, and it is reported.
        EXPECT_FALSE(shell::BootUp::instance()->isIBA());
        ASSERT_TRUE(tickUntil([&] { return server.reportCount() == 1; })) << answer;
        EXPECT_EQ(server.lastReport()["int_iba"], "0");
        // The defaults would have turned int_iba back to 1, against the description's 0.
        EXPECT_EQ(log.count("loadDefaultGlobVar()"), 0);
        restart();
        log.clear();
        server.reports.clear();
        // The first answer stored int_agree=1. Left in place, it would make the next pass a
        // returning player's start, which sends no request.
        pubEU().set("level", nlohmann::json::object()); // a first start again
    }
}

TEST_F(ConsentFlow, LimitedAdTrackingForcesInterestBasedAdsOff) {
    // SetUp() has already made services with the old setting; restart() makes new ones that read
    // this.
    adId.limitAdTracking = true;
    restart();
    server.description = readDescription("wheel_first_start.txt");
    startGame(server.base());
    ASSERT_TRUE(showing("popup_age"));
    auto wheel = std::dynamic_pointer_cast<reel::Container>(el("scroll_year"));
    ASSERT_TRUE(wheel);
    tapKey("scroll_year", "btnUp"); // born in the year shown: an adult
    tapButton("btn_ok");
    ASSERT_TRUE(showing("popup_iba"));
    tapButton("btn_yes");
    ASSERT_TRUE(settled());
    // An adult's yes gives interest-based ads in AFailedReportIsSentAgainAtTheNextStart. Here the
    // value itself is forced to 0, so the boot, the controller and the report all agree.
    EXPECT_EQ(log.count("force int_iba to 0"), 1);
    EXPECT_FALSE(shell::BootUp::instance()->isIBA());
    EXPECT_EQ(ctrl().getVal("int_iba").text(), "0");
    ASSERT_TRUE(tickUntil([&] { return server.reportCount() == 1; }));
    EXPECT_EQ(server.lastReport()["int_iba"], "0");
    EXPECT_TRUE(shell::BootUp::instance()->trackingLimited());
}

TEST_F(ConsentFlow, AnAnswerOtherThanOneIsAskedAgainButShowsNoPopup) {
    // int_agree has three states at a start: unset asks the server and shows popups, 1 asks
    // nothing, and another value such as this 0 asks the server but shows no popup.
    pubEU().set("level", {{"int_agree", 0}, {"int_iba", 0}, {"int_callback", 0}});
    restart(); // the record as an earlier run left it
    server.description = readDescription("keypad_first_start.txt");
    auto* root = startGame(server.base());
    ASSERT_TRUE(settled()); // at once: int_agree is set
    ASSERT_TRUE(tickUntil([&] { return log.count("SEVER_STRING_LOADED") == 1; }));
    tick(5);
    EXPECT_EQ(server.descriptionCount(), 1u);
    EXPECT_FALSE(ctrl().popupShown());
    EXPECT_TRUE(root->bar_content()->visible()); // the preloader keeps its bar
    // The boot settled on the stored answer, and the description that arrives later must not
    // settle it a second time.
    EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1);
    EXPECT_EQ(log.count("loadDefaultGlobVar()"), 0);
}

TEST_F(ConsentFlow, TheEuZoneAnswerShowsTheBarOnlyWhenAskedAndNotYetAgreed) {
    server.serveEuZone();
    // The description is empty here, so the boot settles with the defaults.
    startGame(server.base());
    ASSERT_TRUE(settled()); // the boot turns the bar off once; the check turns it on
    struct Case {
        const char* answer;
        bool agreed;
        const char* logPart;      // nullptr: nothing shown and nothing logged
        bool hiddenFirst = false; // hideBar() before the answer arrives
    };
    // In order: shown, already agreed, hidden while the answer was on its way, a plain no, no
    // "ans" at all, text that is not JSON, and JSON that is an array and not an object.
    const Case cases[] = {
        {R"({"ans": true, "text_msg": "We use cookies"})", false,
         "not part of this build: We use cookies"},
        {R"({"ans": true, "text_msg": "We use cookies"})", true, nullptr},
        {R"({"ans": true, "text_msg": "We use cookies"})", false, nullptr, true},
        {R"({"ans": false, "text_msg": "hidden"})", false, nullptr},
        {R"({"text_msg": "hidden"})", false, nullptr},
        {"<html>not json</html>", false, "no JSON object"},
        {"[1, 2]", false, "no JSON object"},
    };
    int asked = 0;
    for (const auto& c : cases) {
        server.euAnswer = c.answer;
        if (c.agreed) {
            PrivacyPolicy::INS().saveAgree();
            EXPECT_EQ(PrivacyPolicy::INS().readAgree(), "1");
        } else {
            // The agreed case leaves its file behind, which would keep the bar away in the cases
            // after it.
            services->files().remove(platform::FileStore::Place::App, PrivacyPolicy::kAgreeFile);
            EXPECT_EQ(PrivacyPolicy::INS().readAgree(), "");
        }
        log.clear();
        PrivacyPolicy::INS().EUzone(*stage);
        EXPECT_TRUE(PrivacyPolicy::INS().show_EUbar); // asking allows the bar
        if (c.hiddenFirst) {
            PrivacyPolicy::INS().hideBar();
        }
        ++asked;
        // Several cases log nothing, so the end of the check is what can be waited for, not a log
        // line.
        ASSERT_TRUE(tickUntil([&] { return !PrivacyPolicy::INS().euCheckPending(); }));
        // One request for each case, even when the user has agreed or the bar was hidden
        // meanwhile.
        EXPECT_EQ(server.euCount(), asked);
        if (c.logPart != nullptr) {
            EXPECT_EQ(log.count(c.logPart), 1) << c.answer;
        } else {
            EXPECT_EQ(log.count("privacy bar"), 0) << c.answer;
        }
        // The flag says that the bar is allowed, not that it was shown: it stays true after a
        // plain no or a broken answer, and hideBar() is what clears it.
        EXPECT_EQ(PrivacyPolicy::INS().show_EUbar, !c.hiddenFirst);
    }
    PrivacyPolicy::INS().hideBar();
    EXPECT_FALSE(PrivacyPolicy::INS().show_EUbar);
}

} // namespace
} // namespace privacy::test
