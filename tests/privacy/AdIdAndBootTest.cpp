/*
 * Follows the start of the game from the advertising identifier to the moment BootUp counts as
 * settled, and checks what it then reports about consent, age and content rating. Each test
 * prepares the stored record or the fake identifier first, then starts the game and ticks until
 * isInit() answers true. Values come from the pubEU record or from PrivacyPolicy, and BootUp reads
 * them through. Counted log lines show which path was taken and that CONSENT_ACQUIRE was announced
 * once.
 */
#include "ConsentFixture.h"

namespace privacy::test {
namespace {

// Without support the answer is given inside init() itself. A listener added before it is called
// once, and one added right after it has already missed the event, even over five more ticks.
TEST_F(ConsentFixture, AnUnsupportedDeviceAnswersAtOnceOnlyToEarlyListeners) {
    adId.supported = false;
    restart();
    int early = 0, late = 0;
    ads::AdId::addEventListener(ads::AdId::IDFA_RECEIVED,
                                reel::Listener([&](reel::Event&) { ++early; }));
    ads::AdId::init();
    ads::AdId::addEventListener(ads::AdId::IDFA_RECEIVED,
                                reel::Listener([&](reel::Event&) { ++late; }));
    ads::AdId::init(); // a later call does nothing
    tick(5);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    ASSERT_NE(ads::AdId::instance(), nullptr);
    EXPECT_FALSE(ads::AdId::instance()->id().has_value());
    EXPECT_FALSE(ads::AdId::instance()->trackingEnabled());
}

TEST_F(ConsentFixture, TheIdentifierArrivesLaterWithTheLimitedTrackingFlag) {
    adId.limitAdTracking = true;
    restart();
    // Before init() there is no instance; asking for it returns null and logs a reminder instead
    // of creating one.
    EXPECT_EQ(ads::AdId::instance(), nullptr);
    EXPECT_EQ(log.count("Call init method first"), 1);
    int received = 0;
    ads::AdId::addEventListener(ads::AdId::IDFA_RECEIVED,
                                reel::Listener([&](reel::Event&) { ++received; }));
    ads::AdId::init();
    EXPECT_EQ(received, 0); // not during init(): the extension answers in a later poll
    tick(2);
    EXPECT_EQ(received, 1);
    // The flag keeps the sense of limitAdTracking: true goes in and true comes out. The identifier
    // is present all the same, so a caller has to look at both.
    EXPECT_TRUE(ads::AdId::instance()->trackingEnabled());
    EXPECT_TRUE(ads::AdId::instance()->id().has_value());
}

TEST_F(ConsentFixture, TheBootReadsTheSettledValues) {
    startGame("");
    ASSERT_TRUE(tickUntil([] { return shell::BootUp::instance()->isInit(); }));
    auto* boot = shell::BootUp::instance();
    auto& policy = PrivacyPolicy::INS();
    struct Case {
        const char* name;
        Value v;
        bool coppa;
    };
    // Only the 1 counts as set here; a null value reads as false, just like 0.
    const Case cases[] = {
        {"int_coppa", 0, false}, {"int_coppa", nullptr, false}, {"int_coppa", 1, true}};
    for (const auto& c : cases) {
        policy.setGlobalValue(c.name, c.v);
        EXPECT_EQ(boot->isCoppa(), c.coppa) << c.v.text();
    }
    policy.setGlobalValue("str_content_rating", "");
    EXPECT_EQ(boot->getContentRating(), "");
    // A null rating reads as an empty string, so callers get text in either case.
    policy.setGlobalValue("str_content_rating", nullptr);
    EXPECT_EQ(boot->getContentRating(), "");
    policy.setGlobalValue("str_content_rating", "G");
    EXPECT_EQ(boot->getContentRating(), "G");
    // The boot has settled although no answer to the agreement was ever stored, so being settled
    // does not mean having agreed.
    EXPECT_EQ(policy.getGlobalValue("int_agree").text(), "null");
}

TEST_F(ConsentFixture, ValueOperationsBeforeInitAnswerNullAndDoNothing) {
    auto& policy = PrivacyPolicy::INS();
    // With an address in place, the missing report below can only be due to the missing init and
    // not to an empty address.
    policy.serverAddress = "http://127.0.0.1:9";
    policy.setGlobalValue("int_age", 9);
    // The value set just above is not kept: before init there is nowhere to hold it, and reading
    // it gives null instead of 9.
    EXPECT_TRUE(policy.getGlobalValue("int_age").isNull());
    EXPECT_TRUE(policy.getGlobalValue("int_agree").isNull());
    policy.makeCallbackToServer(false);
    EXPECT_EQ(log.count("consent report"), 0);
    EXPECT_EQ(policy.btnMainConsent(), nullptr);
    EXPECT_EQ(policy.btnMainPrivacy(), nullptr);
    EXPECT_EQ(policy.interpreter(), nullptr);
}

TEST_F(ConsentFixture, ConsentAcquireComesBeforeIsInitAndNeedsNoRoot) {
    pubEU().set("level", {{"int_agree", 1}, {"int_iba", 1}, {"int_callback", 0}});
    // The stored text sets int_agree by itself when it starts, so this boot settles without a
    // player pressing anything.
    pubEU().set("defaultSettingsData", "onStart:' int_agree=1;'");
    auto plain = std::make_shared<reel::Clip>(); // a parent that is not the game's root
    stage->addChild(plain);
    auto boot = shell::BootUp::init();
    plain->addChild(boot);
    std::vector<bool> seen; // isInit, as each CONSENT_ACQUIRE listener reads it
    boot->addEventListener(shell::BootUp::CONSENT_ACQUIRE, reel::Listener([&](reel::Event&) {
                               seen.push_back(shell::BootUp::instance()->isInit());
                           }));
    // Confirms that no game root exists, so the boot cannot be leaning on one while it settles.
    ASSERT_EQ(shell::GameMain::instance(), nullptr);
    ASSERT_TRUE(tickUntil([&] { return boot->isInit(); }));
    // A single false shows two things at once: the event came exactly once, and isInit() had not
    // yet turned true. A listener must not wait for isInit() inside its handler.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(boot->isIBA());
}

TEST_F(ConsentFixture, StoredAnswersWithoutTheirDescriptionSettleAsAReturningUser) {
    // The built-in stored description would set every value back to its default: without the
    // server's text in the record (or with a damaged one), the answers stand and the boot
    // settles at once, as for any returning user.
    const nlohmann::json descriptions[] = {nullptr, 5, nlohmann::json::array({"x"})};
    for (const auto& d : descriptions) {
        pubEU().clear();
        pubEU().set("level", {{"int_agree", 1},
                              {"int_iba", 0},
                              {"int_coppa", 1},
                              {"int_age", 8},
                              {"int_callback", 0}});
        if (!d.is_null()) {
            pubEU().set("defaultSettingsData", d);
        }
        restart();
        // Cleared after the restart and before the start, so that the counts below belong to this
        // round's boot alone.
        log.clear();
        startGame("http://127.0.0.1:9");
        ASSERT_TRUE(tickUntil([] { return shell::BootUp::instance()->isInit(); })) << d;
        EXPECT_EQ(log.count("the stored answers are kept"), 1) << d;
        // A server address is configured, so a request would have been possible; the stored
        // answers alone have to be enough.
        EXPECT_EQ(log.count("description request"), 0) << d;
        EXPECT_EQ(log.count("[PrivacyPolicy] loadDefaultGlobVar()"), 0) << d;
        EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1) << d;
        auto& policy = PrivacyPolicy::INS();
        // The values that were stored must come back unchanged. Loading the defaults would have
        // replaced them, and a child's age or a refusal of interest-based ads would be lost.
        EXPECT_EQ(policy.getGlobalValue("int_coppa").text(), "1") << d;
        EXPECT_EQ(policy.getGlobalValue("int_iba").text(), "0") << d;
        EXPECT_EQ(policy.getGlobalValue("int_age").text(), "8") << d;
        EXPECT_TRUE(shell::BootUp::instance()->isCoppa()) << d;
        EXPECT_FALSE(shell::BootUp::instance()->isIBA()) << d;
    }
}

TEST_F(ConsentFixture, AnIdentifierThatNeverComesHoldsTheBootOnlyForAWhile) {
    // The fake never answers, so only the boot's own waiting limit can end this wait.
    adId.neverCompletes = true;
    restart();
    startGame("");
    tick(shell::BootUp::kIdWaitTicks - 10);
    EXPECT_FALSE(shell::BootUp::instance()->isInit());
    ASSERT_TRUE(tickUntil([] { return shell::BootUp::instance()->isInit(); }));
    // Together with the check ten ticks before the limit, this pins the end of the wait to a
    // narrow window around kIdWaitTicks: neither given up early nor held much longer.
    EXPECT_LE(ticks, shell::BootUp::kIdWaitTicks + 5);
    EXPECT_FALSE(shell::BootUp::instance()->advertiserId().has_value());
    EXPECT_FALSE(shell::BootUp::instance()->isIBA()); // counted as limited
    EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1);
}

TEST_F(ConsentFixture, AReturningPlayerSettlesOnceEvenWhenTheStoredTextEndsTheFlow) {
    pubEU().set("level", {{"int_agree", 1}, {"int_iba", 1}, {"int_callback", 1}});
    // The text jumps to the game as soon as it starts, while the stored agreement also lets a
    // returning player through. Both lead to the settled state, and the event must still come just
    // once.
    pubEU().set("defaultSettingsData", "btnMainConsent.scaleX:'1', onStart:' goto=game;'");
    startGame("");
    ASSERT_TRUE(tickUntil([] { return shell::BootUp::instance()->isInit(); }));
    // Three more ticks give a second announcement time to show up before the lines are counted.
    tick(3);
    EXPECT_EQ(log.count(" +++[CONSENT_ACQUIRE]:!!!!"), 1);
    EXPECT_EQ(log.count("[CtrlEU] no consent server"), 1); // one report, pending for later
    // The stored int_btn_consent decides, not the stored text: unset, so hidden.
    EXPECT_FALSE(CtrlEU::INS()->btnMainConsent->visible());
}

} // namespace
} // namespace privacy::test
