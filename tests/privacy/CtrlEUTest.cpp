#include "ConsentFixture.h"
#include "privacy/elements/PubButton.h"
#include "privacy/elements/PubPopup.h"
#include "privacy/elements/PubText.h"
#include "reel/LibraryLoader.h"

namespace privacy::test {
namespace {

// A small description: one popup with a button, the settings popup, and a popup that goes to
// a popup the description lacks.
const char* kSmall =
    " btnMainConsent.scaleX:'0', onStart:' int_seen=1; '"
    " popup_group:{"
    "  popup_a:{ btn_a:{x:'-160', y:'0', text:'Go', visible:'false'} ctrl_b:{onPress:'int_p=1;'} }"
    "  popup_parents_flag:{ btn_close:{text:'Close', onPress:'goto=game;'} }"
    "  popup_lost:{ btn_lost:{text:'Lost', onPress:'goto=popup_missing; int_after=1;'} }"
    " }";

TEST_F(CtrlFixture, OfflineDefaultsSetEveryValueHideTheButtonAndEndTheFlowOnce) {
    ctrlPtr->parse(PrivacyPolicy::kOfflineDefaults);
    const std::pair<const char*, const char*> want[] = {
        {"int_callback", "0"},   {"int_iba", "1"},           {"int_age", "null"},
        {"str_country", "null"}, {"int_agree", "null"},      {"int_coppa", "0"},
        {"int_coppa_eu", "0"},   {"int_parental_check", "0"}};
    for (auto [name, text] : want) {
        EXPECT_EQ(val(name).text(), text) << name;
    }
    EXPECT_EQ(flowEnds, 1);
    EXPECT_EQ(ctrlPtr->btnMainConsent->scaleX(), 0);
    EXPECT_FALSE(ctrlPtr->btnMainConsent->visible());
    EXPECT_FALSE(ctrlPtr->popupShown());
    ASSERT_NE(pubEU().get("level"), nullptr); // saved at the end of the flow
    EXPECT_EQ((*pubEU().get("level"))["int_iba"], 1);
    EXPECT_EQ(pubEU().valueOr<std::string>("defaultSettingsData", ""),
              PrivacyPolicy::kOfflineDefaults);
}

TEST_F(CtrlFixture, ScriptsFollowTheLanguageRules) {
    struct Case {
        const char* script;
        const char* name;
        const char* want;
    };
    const Case cases[] = {
        {"int_age=7; int_age=null; ", "int_age", "null"},
        {"int_iba=1", "int_iba", "null"}, // no ';': nothing runs
        {"if(int_age==null)[int_coppa=1;] ", "int_coppa", "1"},
        {"if(int_age<13)[int_coppa=1;] ", "int_coppa", "null"}, // unset is no number
        {"int_age=7; if(int_age<13)[int_coppa=1;] ", "int_coppa", "1"},
        {"int_age=13; if(int_age>=13)[int_coppa=0;] if(int_age<13)[int_coppa=1;] ", "int_coppa",
         "0"},
        {"str_country=str_GB; ", "str_country", "GB"},
        // a str_ token is always a text: this compares "country" with "GB"
        {"str_country=str_GB; if(str_country==str_GB)[int_x=1;] ", "int_x", "null"},
        {"int_a=1; if(int_a==str_1)[int_x=1;] ", "int_x", "1"}, // text forms compare
        {"int_a=1; if(int_a!=true)[int_x=1;] ", "int_x", "1"},
        {"int_a=5; int_b = int_a ; ", "int_b", "5"},
        {"num_a=1.5; if(num_a>=1.5)[int_x=1;] ", "int_x", "1"},
        {"int_a=-3; ", "int_a", "null"}, // no negative literals: a reference to nothing
        {"nosuch.int_age=3; ", "int_age", "3"},
        {"[int_x=4] ", "int_x", "4"}, // a group without if is one assignment
        {"if(int_a==null)[if(int_b==null)[int_x=2;] ] ", "int_x", "2"},
        {"btnMainConsent=1; ", "int_btn_consent", "1"},
    };
    for (const auto& c : cases) {
        ctrlPtr->dicVal.clear();
        ctrlPtr->parseCmdList(c.script);
        EXPECT_EQ(val(c.name).text(), c.want) << c.script;
    }
    EXPECT_TRUE(ctrlPtr->btnMainConsent->visible());
    ctrlPtr->parseCmdList("int_age=9; tr=int_age; ");
    EXPECT_EQ(log.count("\tint_age = 9"), 1);
}

TEST_F(CtrlFixture, ElementsTakeTheirParametersAndScriptsInTextOrder) {
    ctrlPtr->parse(kSmall);
    EXPECT_EQ(val("int_seen").text(), "1"); // the top-level onStart ran
    EXPECT_EQ(ctrlPtr->shownPopup(), "popup_a");
    auto btn = std::dynamic_pointer_cast<elements::PubButton>(el("btn_a"));
    ASSERT_TRUE(btn);
    EXPECT_TRUE(btn->visible()); // 'false' is a non-empty text, so true
    EXPECT_EQ(btn->x(), -160);
    EXPECT_EQ(btn->label()->shownText(), "Go");
    ASSERT_EQ(ctrlPtr->element("this"), ctrlPtr->curPopUp);

    ctrlPtr->parseCmdList("btn_a.onPress=cmd_goto=game; btn_a.txt.text=str_Yes; ");
    EXPECT_EQ(btn->onPress, "goto=game;");
    EXPECT_EQ(btn->label()->shownText(), "Yes");
    tapOn(*btn->background());
    EXPECT_TRUE(btn->clicked);
    EXPECT_EQ(flowEnds, 1);
    EXPECT_FALSE(ctrlPtr->popupShown());
    EXPECT_EQ(ctrlPtr->curPopUp->numChildren(), 0u);
    EXPECT_EQ(ctrlPtr->shadow->parent(), nullptr);
    EXPECT_EQ(val("int_callback").text(), "1"); // set by the end of the flow
}

TEST_F(CtrlFixture, AnAgreedUserSeesNoPopupUntilTheConsentButton) {
    ctrlPtr->dicVal.set("int_agree", 1);
    std::string shown = kSmall;
    shown.replace(shown.find("scaleX:'0'"), 10, "scaleX:'1'");
    ctrlPtr->parse(shown);
    EXPECT_FALSE(ctrlPtr->popupShown());
    ASSERT_TRUE(ctrlPtr->btnMainConsent->visible());
    tapOn(*ctrlPtr->btnMainConsent);
    EXPECT_EQ(ctrlPtr->shownPopup(), "popup_parents_flag");
    EXPECT_EQ(val("int_from_menu").text(), "1");
    EXPECT_NE(el("btn_close"), nullptr);
}

TEST_F(CtrlFixture, PathsReachIntoClipsAndFramesAndFailSoftly) {
    auto r = reel::LibraryLoader::loadText(
        *library, "frames.json",
        R"({"symbols": {"ThreeFrames": {"frames": 3, "labels": {"end": 3}}}})");
    ASSERT_TRUE(r.ok());
    auto clip = library->create("ThreeFrames");
    clip->setName("tc");
    ctrlPtr->addChild(clip);
    ctrlPtr->parse("tc.frameS:'2', curPopUp.y:'12' nothing.x:'1'");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(ctrlPtr->curPopUp->y(), 12);
    EXPECT_EQ(log.count("no parameter in element 'nothing.x'"), 1);
    ctrlPtr->parse("tc.frameP:'end'");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(CtrlFixture, BadTextIsSkippedWithALogLineAndNeverStrandsTheChild) {
    ctrlPtr->parse(kSmall);
    struct Case {
        const char* script;
        const char* logPart;
        const char* name; // still set by the rest of the script
    };
    const Case cases[] = {
        {"int_a 1; int_x=1; ", "no '=' in command", "int_x"},
        {"if(int_a)[int_b=1;] int_x=1; ", "condition without operator", "int_x"},
        {"if int_a==1 [int_b=1;] int_x=1; ", "without parentheses", "int_x"},
        {"btn_a.nothere.x=5; int_x=1; ", "no parameter in element 'btn_a'->nothere.x", "int_x"},
        {"=5; int_x=1; ", "nothing to assign to", "int_x"},
        {"age=5; int_x=1; ", "has no value type", "int_x"},
    };
    for (const auto& c : cases) {
        ctrlPtr->dicVal.clear();
        log.clear();
        ctrlPtr->parseCmdList(c.script);
        EXPECT_EQ(val(c.name).text(), "1") << c.script;
        EXPECT_GE(log.count(c.logPart), 1) << c.script;
    }
    // An unknown element kind is skipped; the rest of the popup is built.
    ctrlPtr->parse(" popup_group:{ popup_x:{ zzz_a:{x:'1'} btn_ok:{text:'OK'} } }");
    EXPECT_EQ(el("zzz_a"), nullptr);
    EXPECT_NE(el("btn_ok"), nullptr);
    EXPECT_GE(log.count("no element kind for 'zzz_a'"), 1);
}

TEST_F(CtrlFixture, AGotoToAMissingPopupGoesBackToThePopupThatWasShowing) {
    ctrlPtr->parse(kSmall);
    ctrlPtr->makePopup("popup_lost");
    auto lost = std::dynamic_pointer_cast<elements::PubButton>(el("btn_lost"));
    ASSERT_TRUE(lost);
    tapOn(*lost->background());
    EXPECT_GE(log.count("findBody >> no key in arr popup_missing"), 1);
    EXPECT_EQ(ctrlPtr->shownPopup(), "popup_lost"); // something to press again
    EXPECT_NE(el("btn_lost"), nullptr);
    EXPECT_EQ(val("int_after").text(), "1");
    EXPECT_EQ(ctrlPtr->shadow->parent(), ctrlPtr.get());
    // With nothing shown before, the popup layer comes down instead of a bare shadow.
    ctrlPtr->parseCmdList("goto=game; ");
    ctrlPtr->makePopup("popup_missing");
    EXPECT_FALSE(ctrlPtr->popupShown());
    EXPECT_EQ(ctrlPtr->shadow->parent(), nullptr);
}

TEST_F(CtrlFixture, APressThatReplacesItsOwnPopupLeavesNothingDangling) {
    // The press travels up from the link's press area through the text element, which the
    // press's own script has just taken off the screen.
    ctrlPtr->parse(" popup_group:{ popup_a:{ txt_a:{width:'400', textSize:'30', "
                   "onPress:'int_text=1;', text:'<a onPress=[goto=popup_b;]>Go on</a> now'} } "
                   "popup_b:{ btn_b:{text:'Done', onPress:'goto=popup_a;'} } }");
    auto text = std::dynamic_pointer_cast<elements::PubText>(el("txt_a"));
    ASSERT_TRUE(text && text->linkArea());
    std::weak_ptr<reel::DisplayObject> gone = text;
    auto area = text->linkArea()->background();
    text.reset(); // only the popup holds the text now
    tapOn(*area);
    EXPECT_EQ(ctrlPtr->shownPopup(), "popup_b");
    area.reset();
    tick(2);
    EXPECT_TRUE(gone.expired()); // dropped once the press is over
    auto btn = std::dynamic_pointer_cast<elements::PubButton>(el("btn_b"));
    ASSERT_TRUE(btn);
    tapOn(*btn->background());
    EXPECT_EQ(ctrlPtr->shownPopup(), "popup_a");
}

TEST_F(CtrlFixture, PopupsThatOpenThemselvesForeverAreCutOff) {
    const char* cases[] = {
        " popup_group:{ popup_loop:{ txt_t:{text:'Hi'} ctrl_a:{onStart:'goto=popup_loop;'} } }",
        " popup_group:{ popup_loop:{ txt_t:{text:'Hi'} ctrl_a:{onEf:'goto=popup_loop; "
        "goto=popup_loop;'} "
        "ctrl_b:{onStart:'int_n=1;'} } }",
    };
    for (const char* text : cases) {
        log.clear();
        ctrlPtr->dicVal.clear();
        ctrlPtr->parse(text);
        tick(3);
        EXPECT_EQ(ctrlPtr->shownPopup(), "popup_loop") << text;
    }
    // Each build opening three more would never end: past the build bound, the defaults.
    ctrlPtr->parse(" popup_group:{ popup_loop:{ txt_t:{text:'Hi'} ctrl_a:{onStart:'"
                   "goto=popup_loop; goto=popup_loop; goto=popup_loop;'} } }");
    EXPECT_FALSE(ctrlPtr->popupShown());
    EXPECT_EQ(flowEnds, 1);
    EXPECT_EQ(val("int_iba").text(), "1");
    std::string deep;
    for (int i = 0; i < 200; ++i) {
        deep += "if(1==1)[";
    }
    deep += "int_x=1; ";
    for (int i = 0; i < 200; ++i) {
        deep += "] ";
    }
    ctrlPtr->parseCmdList(deep);
    EXPECT_GE(log.count("scripts nest too deeply"), 1);
}

TEST_F(CtrlFixture, ThePopupIsFittedToTheScreenAtEveryParse) {
    PrivacyPolicy::INS().popupSize = 1.19;
    ctrlPtr->parse("x:'0'");
    EXPECT_DOUBLE_EQ(ctrlPtr->curPopUp->scaleY(), 1.19);
    EXPECT_DOUBLE_EQ(ctrlPtr->curPopUp->scaleX(), 1.19); // the screen has the stage's shape
    ctrlPtr->parse("x:'0'");
    EXPECT_DOUBLE_EQ(ctrlPtr->curPopUp->scaleY(), 1.19 * 1.19);
}

TEST_F(CtrlFixture, ThePopupKeepsItsShapeOnScreensOfOtherShapes) {
    // The stage is stretched to fill the screen: the popup is squeezed back horizontally by
    // the stage's shape over the screen's, so that it looks as drawn.
    PrivacyPolicy::INS().popupSize = 1.19;
    const double stageShape = 1280.0 / 768.0;
    struct Case {
        int w, h;
        double scaleX;
    };
    const Case cases[] = {
        {1280, 768, 1.19},                                 // the stage's own shape
        {2340, 1080, 1.19 * stageShape / (2340.0 / 1080)}, // a long phone: narrower
        {1024, 768, 1.19 * stageShape / (1024.0 / 768)},   // a 4:3 tablet: wider
        {768, 1280, 1.19 * stageShape / (768.0 / 1280)},   // held upright
    };
    for (const auto& c : cases) {
        screenW = c.w;
        screenH = c.h;
        services.reset();
        makeServices();
        auto ctrl = std::make_shared<CtrlEU>(false);
        root->addChild(ctrl);
        ctrl->aspectStageWH = stageShape;
        ctrl->curPopUp->setX(10);
        ctrl->parse("x:'0'");
        EXPECT_DOUBLE_EQ(ctrl->curPopUp->scaleY(), 1.19) << c.w << "x" << c.h;
        EXPECT_NEAR(ctrl->curPopUp->scaleX(), c.scaleX, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(ctrl->curPopUp->x(), 10 * c.scaleX, 1e-9) << c.w << "x" << c.h;
        root->removeChild(*ctrl);
    }
}

TEST_F(CtrlFixture, ValuesLiveInTheRecordOnceSavedAndLoadAtCreation) {
    ctrlPtr->parseCmdList("int_age=9; str_country=str_FR; save=1; ");
    ctrlPtr->setVal("int_coppa", 1); // after a save the record is the live map
    EXPECT_EQ((*pubEU().get("level"))["int_coppa"], 1);
    ctrlPtr->parse("x:'1'");
    auto again = std::make_shared<CtrlEU>(true);
    EXPECT_EQ(again->getVal("int_age").text(), "9");
    EXPECT_EQ(again->getVal("str_country").text(), "FR");
    EXPECT_EQ(again->defaultSettingsData, "x:'1'");
    auto fresh = std::make_shared<CtrlEU>(false); // asks the age again: nothing loaded
    EXPECT_TRUE(fresh->getVal("int_age").isNull());
    EXPECT_EQ(fresh->defaultSettingsData, CtrlEU::kStoredDescription);
}

// A popup whose elements can all not be seen is a popup that shows nothing.
TEST_F(CtrlFixture, APopupOfInvisibleElementsShowsNothing) {
    const char* hidden[] = {"visible:''", "alpha:'0'", "scaleX:'0'", "x:'5000'", "y:'-3000'"};
    for (const char* how : hidden) {
        log.clear();
        ctrlPtr->parse(std::string(" popup_group:{ popup_ok:{ btn_ok:{text:'OK'} } popup_h:{ "
                                   "ctrl_c:{onEf:'int_n=1;'} btn_a:{text:'A', ") +
                       how + "} pic_b:{defPic:'BmpBgDark', " + how + "} } }");
        EXPECT_EQ(ctrlPtr->shownPopup(), "popup_ok") << how;
        ctrlPtr->parseCmdList("goto=popup_h; ");
        EXPECT_EQ(log.count("popup 'popup_h' shows nothing"), 1) << how;
        EXPECT_EQ(ctrlPtr->shownPopup(), "popup_ok") << how; // back to what was showing
    }
    // The popup container itself hidden counts too; with nothing before, the layer comes down.
    ctrlPtr->parseCmdList("goto=game; ");
    ctrlPtr->parse(
        " popup_group:{ popup_h:{ ctrl_a:{onStart:'this.alpha=0;'} btn_a:{text:'A'} } }");
    EXPECT_FALSE(ctrlPtr->popupShown());
    EXPECT_EQ(ctrlPtr->shadow->parent(), nullptr);
}

// The work one parse, press or tick may do is bounded; past a bound the flow ends, with the
// defaults while int_agree is unset and with the stored answers once it is set.
TEST_F(CtrlFixture, ADescriptionThatDoesTooMuchAtOnceEndsTheFlow) {
    std::string many; // a popup of 300 elements
    for (int i = 0; i < 300; ++i) {
        many += "btn_" + std::to_string(i) + ":{text:'x'} ";
    }
    std::string rebuilds; // 50 elements, rebuilt eight times a tick
    for (int i = 0; i < 50; ++i) {
        rebuilds += "btn_" + std::to_string(i) + ":{text:'x'} ";
    }
    std::string commands; // a tick of 30000 commands
    for (int i = 0; i < 30000; ++i) {
        commands += "int_n=1; ";
    }
    const std::pair<std::string, const char*> cases[] = {
        {" popup_group:{ popup_a:{ " + many + "} }", "256 elements were made at once"},
        {" popup_group:{ popup_a:{ " + rebuilds +
             "ctrl_r:{onEf:'goto=popup_a; goto=popup_a; goto=popup_a; goto=popup_a; goto=popup_a; "
             "goto=popup_a; goto=popup_a; goto=popup_a;'} } }",
         "256 elements were made at once"},
        {" popup_group:{ popup_a:{ btn_a:{text:'x'} ctrl_r:{onEf:'" + commands + "'} } }",
         "scripts ran 20000 commands at once"},
    };
    for (const auto& [text, why] : cases) {
        log.clear();
        flowEnds = 0;
        ctrlPtr->dicVal.clear();
        ctrlPtr->parse(text);
        tick(3);
        EXPECT_EQ(log.count(why), 1) << why;
        EXPECT_EQ(log.count("the flow ends with the defaults"), 1) << why;
        EXPECT_FALSE(ctrlPtr->popupShown()) << why;
        EXPECT_EQ(flowEnds, 1) << why;
        EXPECT_EQ(val("int_iba").text(), "1") << why;
        EXPECT_EQ(el("btn_a"), nullptr) << why;
    }
    // A returning player who reopens the popups keeps the stored answers.
    ctrlPtr->parseCmdList("int_agree=1; int_iba=0; int_coppa=1; ");
    flowEnds = 0;
    ctrlPtr->parse(" popup_group:{ popup_parents_flag:{ " + many + "} }");
    ctrlPtr->makePopup("popup_parents_flag");
    EXPECT_EQ(log.count("the flow ends with the stored answers"), 1);
    EXPECT_EQ(flowEnds, 1);
    EXPECT_EQ(val("int_iba").text(), "0");
    EXPECT_EQ(val("int_coppa").text(), "1");
    EXPECT_FALSE(ctrlPtr->popupShown());
}

} // namespace
} // namespace privacy::test
