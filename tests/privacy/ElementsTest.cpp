/*
 * Drives the consent popup's elements from the outside. Most tests call build(), which has the
 * controller parse a one-popup description and then looks the element up by name. Taps and pointer
 * events go in through the stage, ticks move time on, and results are read from the element, from
 * its art's text fields or from the controller's tokens, which is how scripts see them. The
 * controller and the stage come from the fixture and are shared by all steps of a test, so the
 * order of taps and scripts matters.
 */
#include "ConsentFixture.h"
#include "privacy/Bounds.h"
#include "privacy/elements/GM.h"
#include "privacy/elements/PubAge20Btn.h"
#include "privacy/elements/PubAge9Btn.h"
#include "privacy/elements/PubButton.h"
#include "privacy/elements/PubParentsTask.h"
#include "privacy/elements/PubPicture.h"
#include "privacy/elements/PubScroll.h"
#include "privacy/elements/PubText.h"
#include "reel/TextField.h"

namespace privacy::test {
namespace {

using namespace elements;

// The centre is handed straight to the stage's pointer calls, so it has to be in the stage's
// coordinates, not the element's own.
reel::Point middle(const reel::DisplayObject& o) {
    auto b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Elements are built by a description on the interpreter, as the server's text builds them,
// on a popup with a background (a popup that shows nothing would be taken down).
class ElementsFixture : public CtrlFixture {
protected:
    // T takes no part in parsing: it only checks the type of what was made, and a missing name or
    // another type gives null. The params text is pasted between braces as it stands, so it must
    // bring its own quotes and separators.
    template <typename T>
    std::shared_ptr<T> build(const std::string& name, const std::string& params) {
        ctrlPtr->parse(" popup_group:{ popup_t:{ vec_back:{defPic:'VecBgHoney'} " + name + ":{" +
                       params + "} } }");
        return std::dynamic_pointer_cast<T>(el(name));
    }
    void tapChild(const reel::Clip& art, const std::string& child) {
        auto b = art.childByName(child);
        // A failed ASSERT leaves only this helper. The test is marked failed, but the caller goes
        // on with its next line.
        ASSERT_TRUE(b) << child;
        tapOn(*b);
    }
    // Relies on the art being the element's first child. No children, or a first child that is not
    // a Clip, gives null.
    std::shared_ptr<reel::Clip> artOf(reel::Container& element) {
        return element.numChildren() ? std::dynamic_pointer_cast<reel::Clip>(element.childAt(0))
                                     : nullptr;
    }
};

TEST_F(ElementsFixture, KeypadEntersUpToTwoDigitsAndShowsWrongAgesInRed) {
    auto keys = build<PubAge9Btn>("agebtns9_k", "x:'-300', y:'-200'");
    ASSERT_TRUE(keys);
    auto art = artOf(*keys);
    ASSERT_TRUE(art);
    auto display = art->childAs<reel::TextField>("txt_age");
    EXPECT_EQ(art->childAs<reel::Clip>("b7")->childAs<reel::TextField>("txt")->text(), "7");
    // A lone 0 is accepted as an entry and displayed, but it is not a correct age, hence the red.
    tapChild(*art, "b0");
    EXPECT_EQ(display->text(), "0");
    EXPECT_EQ(display->defaultFormat().color, PubAge9Btn::kWrongColor);
    EXPECT_EQ(keys->correctValue(), 0);
    // Takes the 0 back out. Left in, it would use one of the two places and the entry could not
    // become 75.
    tapChild(*art, "bb");
    tapChild(*art, "b7");
    tapChild(*art, "b5");
    tapChild(*art, "b3"); // a third digit is ignored
    EXPECT_EQ(keys->userAge(), 75);
    EXPECT_EQ(keys->correctValue(), 1);
    EXPECT_EQ(display->defaultFormat().color, PubAge9Btn::kShownColor);
    tapChild(*art, "bb");
    EXPECT_EQ(display->text(), "7");
    EXPECT_EQ(ctrlPtr->token("agebtns9_k.userAge").text(), "7");
    // On the keypad yearUser gives the same 7 as userAge; it is not turned into a year of birth.
    EXPECT_EQ(ctrlPtr->token("agebtns9_k.yearUser").text(), "7");
}

TEST_F(ElementsFixture, AgeButtonsShowNineteenDownToZeroWithEighteenPlus) {
    auto keys = build<PubAge20Btn>("agebtns20_k", "x:'-400', y:'-200'");
    ASSERT_TRUE(keys);
    auto art = artOf(*keys);
    // Takes the button's index, not an age. The captions run backwards, so button n shows 19 - n:
    // b2 shows 17 and b19 shows 0. Only b1 differs, with "18+" in place of 18.
    auto label = [&](int n) {
        return art->childAs<reel::Clip>("b" + std::to_string(n))
            ->childAs<reel::TextField>("txt")
            ->text();
    };
    EXPECT_EQ(label(0), "19");
    EXPECT_EQ(label(1), "18+");
    EXPECT_EQ(label(2), "17");
    EXPECT_EQ(label(19), "0");
    tapChild(*art, "b1");
    // The plus sign belongs to the caption only; the age behind it is the number 18.
    EXPECT_EQ(keys->userAge(), 18);
    EXPECT_EQ(keys->shown(), "18+");
    EXPECT_EQ(keys->correctValue(), 1);
    tapChild(*art, "b19"); // 0: not an age
    EXPECT_EQ(keys->correctValue(), 0);
    tapChild(*art, "bb");
    EXPECT_EQ(keys->entry(), "");
    // An empty entry reads as age 0.
    EXPECT_EQ(keys->userAge(), 0);
}

TEST_F(ElementsFixture, YearWheelStartsUnchosenAndNeverPassesThisYear) {
    auto wheel = build<PubScroll>("scroll_y", "x:'-144', y:'-120'");
    ASSERT_TRUE(wheel);
    // Expected years are derived from the current one, so the test does not go stale.
    int now = PubScroll::currentYear();
    EXPECT_EQ(wheel->userAge(), 18);
    EXPECT_FALSE(wheel->yearMoved());
    // Earlier years stand above later ones. If now were 2024, the lines would be 2006, dashes,
    // 2007: the age is preset to 18, but the middle line shows no year until the wheel is moved.
    EXPECT_EQ(wheel->lines(), std::to_string(now - 18) + "\n---\n" + std::to_string(now - 17));
    auto art = artOf(*wheel);
    ASSERT_TRUE(art);
    // The pointer stays down on purpose: the first step comes with the press itself, and the ticks
    // below then count as holding.
    stage->pointerDown(middle(*art->childByName("btnUp")));
    EXPECT_EQ(wheel->yearUser(), now - 18); // the first step up only fills the middle line
    EXPECT_TRUE(wheel->yearMoved());
    tick(8); // held: one more step every eight ticks
    EXPECT_EQ(wheel->yearUser(), now - 19);
    stage->pointerUp({0, 0});
    // Twenty ticks would be enough for two more steps, so an unchanged year shows that the release
    // ended the repeat.
    tick(20);
    EXPECT_EQ(wheel->yearUser(), now - 19);
    ctrlPtr->parseCmdList("scroll_y.ageAdult=0; ");
    stage->pointerDown(middle(*art->childByName("btnDown")));
    stage->pointerUp({0, 0});
    // One step down from now - 19 would reach only now - 18. Landing on the current year shows
    // that setting ageAdult to 0 from the script had moved the wheel first.
    EXPECT_EQ(wheel->yearUser(), now);
    // Nothing follows the second line break, because the line below the current year would be a
    // future one.
    EXPECT_EQ(wheel->lines(), std::to_string(now - 1) + "\n" + std::to_string(now) + "\n");
    // Dragging up goes to earlier years.
    auto mid = middle(*wheel);
    stage->pointerDown(mid);
    stage->pointerMove({mid.x, mid.y - 30});
    tick(1);
    EXPECT_EQ(wheel->yearUser(), now - 1);
}

TEST_F(ElementsFixture, ParentsTaskFailsAfterTwoWrongAnswersAndPassesOnTheRightOne) {
    auto task = build<PubParentsTask>("prtask_p", "version:'1'");
    ASSERT_TRUE(task);
    // States met in this test: -1 before any answer, 2 after a wrong answer with a try left, 1
    // after the right answer, 3 when the allowed wrong answers are used up.
    EXPECT_EQ(task->state, -1);
    auto wrong = task->art()->childAs<reel::TextField>("txt_wrong");
    EXPECT_FALSE(wrong->visible());
    // Finds a button by comparing its caption with the result, both read afresh on each call, so
    // neither the place of the right answer nor an unchanged question is assumed.
    auto pressAnswer = [&](bool right) {
        for (int i = 0; i < 6; ++i) {
            auto b = task->art()->childAs<reel::Clip>("b" + std::to_string(i));
            bool isRight =
                b->childAs<reel::TextField>("txt")->text() == std::to_string(task->result);
            if (isRight == right) {
                tapOn(*b);
                return;
            }
        }
        FAIL() << "no such answer";
    };
    std::string first = task->art()->childAs<reel::TextField>("txt_task")->text();
    EXPECT_NE(first.find(" x "), std::string::npos);
    pressAnswer(false);
    EXPECT_EQ(task->state, 2);
    EXPECT_TRUE(wrong->visible());
    pressAnswer(true);
    EXPECT_EQ(task->state, 1);

    auto sub = build<PubParentsTask>("prtask_q", "version:'2', errorMax:'2'");
    EXPECT_NE(sub->art()->childAs<reel::TextField>("txt_task")->text().find(" - X = "),
              std::string::npos);
    EXPECT_EQ(sub->art()->childAs<reel::TextField>("txt_X")->text(), "X=?");
    EXPECT_GE(sub->result, 11);
    // Calls answer() directly, since no button need carry this number. result + 1 is worked out
    // anew each time, so it is wrong whatever the question is by then.
    sub->answer(sub->result + 1);
    sub->answer(sub->result + 1);
    EXPECT_EQ(sub->state, 3);
    EXPECT_EQ(ctrlPtr->token("prtask_q.state").text(), "3");
}

TEST_F(ElementsFixture, ALinkInATextIsStyledAndCoveredByAPressArea) {
    auto text = build<PubText>(
        "txt_l", "width:'600', textSize:'30', color:'0x222222', text:'Read <a color=0xFF0000 "
                 "underline=1 onPress=[int_link=1;]>our policy</a> now'");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->shownText(), "Read our policy now");
    ASSERT_TRUE(text->linkRange());
    // The end is exclusive: "our policy" starts after the five characters of "Read " and is ten
    // long, giving 5 to 15.
    EXPECT_EQ(*text->linkRange(), std::make_pair(std::size_t{5}, std::size_t{15}));
    EXPECT_EQ(text->linkFormat().color, 0xFF0000u);
    EXPECT_EQ(text->linkFormat().underline, true);
    EXPECT_EQ(text->baseFormat().color, 0x222222u);
    ASSERT_TRUE(text->linkArea());
    // The press area covers the link as laid out: from "o" of "our" to the space after "policy".
    auto from = text->field()->charBoundaries(5);
    auto to = text->field()->charBoundaries(15);
    ASSERT_TRUE(from && to);
    EXPECT_DOUBLE_EQ(text->linkArea()->x(), from->x);
    EXPECT_NEAR(text->linkArea()->width(), to->x - from->x, 0.01);
    // The area is fully transparent, yet it must still receive the tap below.
    EXPECT_EQ(text->linkArea()->alpha(), 0);
    // The square brackets of the tag only delimit the script and are not part of it.
    EXPECT_EQ(text->linkArea()->onPress, "int_link=1;");
    EXPECT_GT(text->linkArea()->width(), 0);
    tapOn(*text->linkArea()->background());
    EXPECT_EQ(val("int_link").text(), "1");

    // A link that wraps onto the next line is pressable on its first line, inside the field.
    auto wrapped = build<PubText>(
        "txt_w", "width:'200', textSize:'30', text:'Read our <a onPress=[int_w=1;]>privacy "
                 "policy page</a>'");
    ASSERT_TRUE(wrapped->linkArea());
    EXPECT_GT(wrapped->linkArea()->width(), 0);
    // 200 is the field's own width, so the area may not stick out to the right even though the
    // link runs on below.
    EXPECT_LE(wrapped->linkArea()->x() + wrapped->linkArea()->width(), 200);

    auto plain = build<PubText>("txt_p", "text:'No link here'");
    EXPECT_EQ(plain->field()->text(), "No link here");
    EXPECT_FALSE(plain->linkArea());
    EXPECT_EQ(plain->baseFormat().bold, true);
}

TEST_F(ElementsFixture, AButtonLabelIsCentredOnItsBackgroundAndFollowsItsSize) {
    // Made directly, with no description, so that the values set at creation can be seen before
    // any parameter changes them.
    auto b = std::make_shared<PubButton>();
    const double bw = b->background()->picWidth(), bh = b->background()->picHeight();
    ASSERT_GT(bw, 0);
    ASSERT_GT(bh, 0);
    auto label = b->label();
    EXPECT_EQ(label->shownText(), "Accept");
    EXPECT_EQ(label->baseFormat().size, std::optional<double>(PubButton::DFL_SIZE));
    // At creation: 0.9 of the background wide, the size plus 10 high, centred on it.
    EXPECT_NEAR(label->field()->box().width, 0.9 * bw, 1e-6);
    EXPECT_NEAR(label->field()->box().height, PubButton::DFL_SIZE + 10, 1e-6);
    EXPECT_NEAR(label->x(), (bw - 0.9 * bw) / 2, 1e-6);
    EXPECT_NEAR(label->y(), (bh - (PubButton::DFL_SIZE + 10)) / 2, 1e-6);
    EXPECT_EQ(label->baseFormat().align, std::optional(reel::TextFormat::Align::Center));
    // A new size: height size + 10, and y 3 + (background height - label height - 10) / 2.
    for (int size : {20, 48}) {
        // Resizing places the label by another formula than creation does: 3 + (bh - h - 10) / 2
        // equals (bh - h) / 2 - 2, two units above the exact centre. With bh = 100 and size 20, h
        // is 30 and y is 33, not 35.
        b->setTextSize(size);
        EXPECT_NEAR(label->field()->box().height, size + 10, 1e-6) << size;
        EXPECT_NEAR(label->y(), 3 + (bh - (size + 10) - 10) / 2, 1e-6) << size;
        EXPECT_NEAR(label->field()->box().width, 0.9 * bw, 1e-6) << size;
    }
}

TEST_F(ElementsFixture, PicturesKeepTheirSizeAndTint) {
    auto pic = build<PubPicture>("pic_a", "width:'200', height:'50', defPic:'BmpBtnHoney'");
    ASSERT_TRUE(pic && pic->picture());
    EXPECT_DOUBLE_EQ(pic->picWidth(), 200);
    EXPECT_DOUBLE_EQ(pic->picHeight(), 50);
    // An unknown picture name still yields an element, only without a picture in it.
    auto none = build<PubPicture>("pic_b", "defPic:'NoSuchPicture'");
    EXPECT_FALSE(none->picture());
    // The same defPic works for pic_a above; under a vec_ name it finds nothing.
    auto vec = build<PubPicture>("vec_a", "defPic:'BmpBtnHoney'"); // a picture is no vector
    EXPECT_FALSE(vec->picture());
    auto btn = build<PubButton>("btn_a", "color:'#000000', bg.defPic:'BmpBgHoney', text:'OK'");
    ASSERT_TRUE(btn);
    // The button's color ends up as multipliers on its background picture, and black makes them 0.
    EXPECT_EQ(btn->background()->picture()->colorTransform().redMul, 0);

    struct Case {
        const char* color;
        double mul[3];
    };
    // 0x80 must give exactly 0.5, whereas 128 / 255 is about 0.502, so a plain division by 255
    // would fail here. A value without a prefix is read as decimal: 16711680 is 0xFF0000, pure
    // red. Text that is no number gives black.
    const Case cases[] = {{"#FFFFFF", {1, 1, 1}},
                          {"0xFF8000", {1, 0.5, 0}},
                          {"#808080", {0.5, 0.5, 0.5}},
                          {"not a colour", {0, 0, 0}},
                          {"16711680", {1, 0, 0}}};
    for (const auto& c : cases) {
        // A new clip for each case keeps one tint from carrying over into the next.
        reel::Clip o;
        GM::setColorHex(o, c.color);
        EXPECT_DOUBLE_EQ(o.colorTransform().redMul, c.mul[0]) << c.color;
        EXPECT_DOUBLE_EQ(o.colorTransform().greenMul, c.mul[1]) << c.color;
        EXPECT_DOUBLE_EQ(o.colorTransform().blueMul, c.mul[2]) << c.color;
    }
}

// Geometry and sizes from the server are kept to sane ranges before any layout sees them.
TEST_F(ElementsFixture, HugeGeometryAndSizesAreKeptWithinBounds) {
    auto text = build<PubText>("txt_a", "width:'3e9', height:'1e300', textSize:'2147483647', "
                                        "x:'1e12', scaleX:'1e9', "
                                        "text:'Hi <a textSize=99999999999 onPress=[x]>there</a>'");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->baseFormat().size, Bounds::kMaxTextSize);
    EXPECT_EQ(text->field()->box().width, Bounds::kMaxCoordinate);
    EXPECT_EQ(text->field()->box().height, Bounds::kMaxCoordinate);
    EXPECT_EQ(text->x(), Bounds::kMaxCoordinate);
    EXPECT_EQ(text->scaleX(), Bounds::kMaxScale);
    EXPECT_GT(text->field()->numLines(), 0); // laid out without overflow
    // Character 3 is the "t" of "there", the first one of the link, whose own textSize is far too
    // large as well.
    EXPECT_TRUE(text->field()->charBoundaries(3));
    // 2147483647 is the largest 32-bit int, so the size has to be limited before the label adds 10
    // to it for its height.
    auto btn = build<PubButton>("btn_a", "textSize:'2147483647', width:'-1e20'");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->label()->baseFormat().size, Bounds::kMaxTextSize);
    EXPECT_LE(btn->label()->field()->box().height, Bounds::kMaxTextSize + 10.0);
    auto pic = build<PubPicture>("pic_a", "defPic:'BmpBtnHoney', width:'1e30', scale:'-1e30'");
    ASSERT_TRUE(pic);
    EXPECT_DOUBLE_EQ(pic->picWidth(), Bounds::kMaxCoordinate);
    // Scale is limited on both sides of zero and keeps its sign.
    EXPECT_EQ(pic->scaleX(), -Bounds::kMaxScale);
    // A number assigned to a button's bare name sets its scale, so the limit has to hold for
    // scripts as well as for descriptions.
    ctrlPtr->parseCmdList("btnMainConsent=99999999999; ");
    EXPECT_EQ(ctrlPtr->btnMainConsent->scaleX(), Bounds::kMaxScale);
}

} // namespace
} // namespace privacy::test
