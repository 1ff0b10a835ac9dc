#include "ConsentFixture.h"
#include "privacy/elements/PubButton.h"
#include "privacy/elements/PubPopup.h"
#include "privacy/elements/PubText.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"

#include <nlohmann/json.hpp>

namespace privacy::test {
namespace {

using namespace elements;

std::string translated(std::string text, const nlohmann::json& table) {
    for (const auto& [english, local] : table.items()) {
        for (auto at = text.find(english); at != std::string::npos;
             at = text.find(english, at + 1)) {
            text.replace(at, english.size(), local.get<std::string>());
        }
    }
    return text;
}

void collectTexts(const reel::DisplayObject& o, std::vector<const PubText*>& out) {
    if (auto t = dynamic_cast<const PubText*>(&o)) {
        out.push_back(t);
    }
    if (auto c = dynamic_cast<const reel::Container*>(&o)) {
        for (std::size_t i = 0; i < c->numChildren(); ++i) {
            collectTexts(*c->childAt(i), out);
        }
    }
}

class PopupTextFitTest : public CtrlFixture {};

// Every popup of the sample description, in each long language and script of its translation
// table: each text sits inside its box with every glyph, and none is clipped.
TEST_F(PopupTextFitTest, LongLanguagesFitEveryPopupText) {
    std::ifstream in(sourceDir() +
                     "/tests/privacy/descriptions/wheel_first_start.translations.json");
    auto tables = nlohmann::json::parse(in);
    std::string english = readDescription("wheel_first_start.txt");
    for (const auto& [lang, table] : tables.items()) {
        if (lang.starts_with("_")) {
            continue;
        }
        ctrlPtr->parse(translated(english, table));
        for (const auto& popup : ctrlPtr->popupNames()) {
            ctrlPtr->makePopup(popup);
            std::vector<const PubText*> texts;
            collectTexts(*ctrlPtr->curPopUp, texts);

            for (const auto* t : texts) {
                const auto& f = *t->field();
                if (f.text().empty() || f.box().width <= 2) {
                    continue; // the link's press area
                }
                std::string where = lang + " " + popup + " " + t->name() + ": " + f.text();
                EXPECT_FALSE(reel::TextFit::overflows(f)) << where;
                EXPECT_EQ(reel::TextFit::missingGlyphs(f), 0) << where;
                EXPECT_EQ(f.text().find(reel::TextFit::kEllipsis), std::string::npos) << where;
            }
        }
    }
}

TEST_F(PopupTextFitTest, ALabelTooLongForItsButtonIsShrunkThenClipped) {
    ctrlPtr->parse(" popup_group:{ popup_t:{ btn_a:{textSize:'34', text:'いいえ、けっこうです'} "
                   "btn_b:{textSize:'34', text:'Απενεργοποίηση διαφημίσεων για πάντα και παντού'} "
                   "txt_t:{width:'400', height:'60', textSize:'44', text:'Διαφημίσεις σε αυτό το "
                   "παιχνίδι'} } }");
    auto a = std::dynamic_pointer_cast<PubButton>(ctrlPtr->element("btn_a"));
    auto b = std::dynamic_pointer_cast<PubButton>(ctrlPtr->element("btn_b"));
    auto t = std::dynamic_pointer_cast<PubText>(ctrlPtr->element("txt_t"));
    ASSERT_TRUE(a && b && t);
    // Whole, on one line, smaller than asked.
    EXPECT_EQ(a->label()->field()->text(), "いいえ、けっこうです");
    EXPECT_EQ(a->label()->field()->numLines(), 1);
    EXPECT_LT(a->label()->fittedSize(), 34);
    EXPECT_FALSE(reel::TextFit::overflows(*a->label()->field()));
    // Down to half its size, then cut with an ellipsis.
    const auto& cut = b->label()->field()->text();
    EXPECT_TRUE(cut.ends_with(reel::TextFit::kEllipsis)) << cut;
    EXPECT_EQ(b->label()->fittedSize(), 17);
    EXPECT_FALSE(reel::TextFit::overflows(*b->label()->field()));
    // A fixed-height title keeps every word.
    EXPECT_EQ(t->field()->text(), "Διαφημίσεις σε αυτό το παιχνίδι");
    EXPECT_FALSE(reel::TextFit::overflows(*t->field()));
    // The label of the default size is left as the button draws it.
    ctrlPtr->parse(" popup_group:{ popup_t:{ btn_c:{text:'OK'} } }");
    auto c = std::dynamic_pointer_cast<PubButton>(ctrlPtr->element("btn_c"));
    EXPECT_GE(c->label()->fittedSize(), 30);
}

TEST_F(PopupTextFitTest, ALinkFollowsTheTextAfterAFormatChange) {
    ctrlPtr->parse(
        " popup_group:{ popup_t:{ txt_l:{width:'600', height:'200', textSize:'20', "
        "text:'Read <a color=0xFF0000 underline=1 onPress=[int_link=1;]>our policy</a>', "
        "align:'center', textSize:'30'} } }");
    auto t = std::dynamic_pointer_cast<PubText>(ctrlPtr->element("txt_l"));
    ASSERT_TRUE(t && t->linkArea());
    auto first = t->field()->charBoundaries(5);
    auto last = t->field()->charBoundaries(14);
    ASSERT_TRUE(first && last);
    // The press area sits on the link where the centred text shows it, as tall as its line.
    EXPECT_NEAR(t->linkArea()->x(), first->x, 0.01);
    EXPECT_NEAR(t->linkArea()->width(), last->right() - first->x, 0.01);
    EXPECT_NEAR(t->linkArea()->height(), first->height, 0.01);
    EXPECT_GT(first->x, 150);
    // The link follows the new size; its tag's colour and underline stay.
    auto plain = t->field()->charBoundaries(0);
    EXPECT_NEAR(first->height, plain->height, 0.01);
    EXPECT_EQ(t->linkFormat().color, 0xFF0000u);
    EXPECT_EQ(t->linkFormat().underline, true);
    tapOn(*t->linkArea()->background());
    EXPECT_EQ(val("int_link").text(), "1");
}

} // namespace
} // namespace privacy::test
