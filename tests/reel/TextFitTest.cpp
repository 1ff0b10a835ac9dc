/*
 * Checks fitting a text into a box by lowering its font size and breaking it into lines, and
 * laying out a reused text layout. A fit begins at the start size and goes down until width,
 * height and line count agree with the box; if that fails it says so, and cuts the text when the
 * ellipsis is on. The first test also measures the returned text again, so the reported numbers
 * are not the only evidence. The tests share only small helpers and keep no state between them.
 */
#include "reel/TextFit.h"

#include "reel/Container.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"

#include <gtest/gtest.h>

namespace reel {
namespace {

// Measures in bold because the fits use bold() too; widths of a regular face could not be compared
// with theirs.
double widthOf(const std::string& text, double size) {
    TextLayout::Input in;
    in.text = text;
    in.base.size = size;
    in.base.bold = true;
    in.multiline = true;
    return TextLayout(in).textWidth();
}

// The text without its breaks and blanks (a blank it was broken at became the break).
std::string withoutBreaks(std::string s) {
    std::erase(s, '\n');
    std::erase(s, ' ');
    return s;
}

TextFormat bold() {
    TextFormat f;
    f.bold = true;
    return f;
}

TEST(TextFitTest, ShrinksAndBreaksUntilTheTextFits) {
    struct Case {
        const char* name;
        std::string text;
        double boxW, boxH;
        int maxLines;
        double start;
        int lines;    // expected lines
        bool shrinks; // a smaller size than the start
    };
    // "Play" fits a 200 wide box at size 30 on the first try. "Play more games now" may use one
    // line only and so must shrink, while "Tap here to resume" gets two lines and keeps its size
    // by breaking instead.
    const Case cases[] = {
        {"fits at once", "Play", 200, 60, 1, 30, 1, false},
        {"one line shrinks", "Play more games now", 200, 60, 1, 30, 1, true},
        {"breaks at a blank", "Tap here to resume", 170, 120, 2, 30, 2, false},
        {"Japanese breaks between characters", "いいえ、けっこうです", 200, 120, 2, 30, 2, false},
        {"Greek long word shrinks", "Απενεργοποίηση", 200, 60, 2, 34, 1, true},
        {"Thai is shaped and fits", "เล่นอีกครั้ง", 220, 60, 1, 30, 1, false},
        {"Arabic right to left", "العب مرة أخرى", 260, 60, 1, 30, 1, false},
        {"Hindi conjuncts", "फिर से खेलें", 220, 60, 1, 30, 1, false},
    };
    for (const auto& c : cases) {
        TextFit::Options o;
        o.maxLines = c.maxLines;
        o.startSize = c.start;
        auto r = TextFit::fit(c.text, bold(), c.boxW, c.boxH, o);
        EXPECT_TRUE(r.fits) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name << ": " << r.text;
        // Checked both ways: a case marked false must not drop below its start size, even if a
        // smaller size would fit as well.
        EXPECT_EQ(r.size < c.start, c.shrinks) << c.name << ": " << r.size;
        EXPECT_EQ(withoutBreaks(r.text), withoutBreaks(c.text)) << c.name;
        EXPECT_EQ(r.missingGlyphs, 0) << c.name;
        // The result really fits, as laid out again.
        EXPECT_LE(r.width + o.margin, c.boxW + 0.01) << c.name;
        EXPECT_LE(r.height + o.margin, c.boxH + 0.01) << c.name;
        // Each prefix that ends at a break is laid out by itself at the chosen size, so the check
        // does not rest on the reported width alone.
        for (std::size_t at = r.text.find('\n'); at != std::string::npos;
             at = r.text.find('\n', at + 1)) {
            EXPECT_LE(widthOf(r.text.substr(0, at), r.size), c.boxW) << c.name;
        }
    }
    // A blank the text was broken at becomes the line break.
    TextFit::Options two;
    two.maxLines = 2;
    two.startSize = 30;
    EXPECT_EQ(TextFit::fit("Tap here to resume", bold(), 170, 120, two).text,
              "Tap here\nto resume");
}

TEST(TextFitTest, AWordTooWideAtEverySizeIsLeftUnbrokenOrClipped) {
    TextFit::Options o;
    // The word has no blank to break at and no size makes it fit a box 8 wide, so the text comes
    // back whole at size 1. Callers have to look at fits to notice.
    o.startSize = 20;
    o.maxLines = 3;
    auto r = TextFit::fit("Supercalifragilistic", bold(), 8, 200, o);
    EXPECT_FALSE(r.fits);
    EXPECT_EQ(r.steps, 20); // 20, 19, ... 1
    EXPECT_EQ(r.size, 1);
    EXPECT_EQ(r.text, "Supercalifragilistic");

    // Neither the higher step limit nor the floor far below zero adds a step: sizes end at 1, so
    // 20 down to 1 stays 20 steps.
    o.maxSteps = 100;
    o.floorSize = -1000;
    EXPECT_EQ(TextFit::fit("Supercalifragilistic", bold(), 8, 200, o).steps, 20)
        << "no size below the layout's smallest";

    // With a floor and the ellipsis: the lines that fit, the last one cut at a cluster.
    TextFit::Options clip;
    clip.startSize = 34;
    clip.floorSize = 24;
    clip.maxLines = 1;
    clip.ellipsis = true;
    clip.margin = 4;
    // The floor of 24 ends the shrinking before both words fit on the one line allowed. The result
    // keeps the first word and ends in the ellipsis. It is clipped and yet fits stays false, so
    // the two flags answer different questions.
    auto c = TextFit::fit("Απενεργοποίηση διαφημίσεων", bold(), 293, 44, clip);
    EXPECT_FALSE(c.fits);
    EXPECT_TRUE(c.clipped);
    EXPECT_EQ(c.size, 24);
    EXPECT_EQ(c.lines, 1);
    EXPECT_TRUE(c.text.ends_with(TextFit::kEllipsis)) << c.text;
    EXPECT_TRUE(c.text.starts_with("Απενεργοποίηση")) << c.text;
    EXPECT_LE(c.width + 4, 293.01);

    // A second line lets more text through, but this sentence still has to be cut, and both lines
    // together must stay within the height of 80.
    clip.maxLines = 2;
    auto two = TextFit::fit(
        "Με την απενεργοποίηση το παιχνίδι δείχνει διαφημίσεις που δεν χρησιμοποιούν όσα ξέρει",
        bold(), 293, 80, clip);
    EXPECT_TRUE(two.clipped);
    EXPECT_EQ(two.lines, 2) << two.text;
    EXPECT_LE(two.height + 4, 80.01);

    // A field that wraps by itself keeps its text as given, every laid-out line counted.
    TextFit::Options wrap;
    wrap.breakLines = false;
    wrap.maxLines = 99;
    wrap.startSize = 40;
    wrap.margin = 4;
    // With breakLines off no newline is written into the text, so the two or more lines counted
    // come from wrapping at the box width of 300. The limit of 99 lines leaves it to the height of
    // 110 to force a smaller size.
    auto w = TextFit::fit("Please ask a grown-up to help you here", bold(), 300, 110, wrap);
    EXPECT_TRUE(w.fits);
    EXPECT_EQ(w.text, "Please ask a grown-up to help you here");
    EXPECT_GE(w.lines, 2);
    EXPECT_LE(w.height + 4, 110.01);
}

TEST(TextFitTest, AFieldStretchedOnTheStageMeasuresWider) {
    auto parent = std::make_shared<Container>();
    auto field = std::make_shared<TextField>();
    parent->addChild(field);
    // The scale is set on the parent, so the factor has to take in more than the field's own
    // scale. 0.75 and 0.8 give 1.1 and 0.9 gives 1, so the switch lies above 0.8.
    parent->setScaleX(0.75);
    EXPECT_DOUBLE_EQ(TextFit::widthFactor(*field), 1.1);
    parent->setScaleX(0.8);
    EXPECT_DOUBLE_EQ(TextFit::widthFactor(*field), 1.1);
    parent->setScaleX(0.9);
    EXPECT_DOUBLE_EQ(TextFit::widthFactor(*field), 1.0);

    // A text that just fits at factor 1 needs a smaller size at 1.1.
    double w = widthOf("Continue", 30) + 5 + 1;
    // The box is 6 wider than the text at size 30. That is enough at factor 1, but a tenth more
    // measured width uses up the slack and forces a smaller size.
    TextFit::Options o;
    o.startSize = 30;
    EXPECT_EQ(TextFit::fit("Continue", bold(), w, 100, o).size, 30);
    o.widthFactor = 1.1;
    EXPECT_LT(TextFit::fit("Continue", bold(), w, 100, o).size, 30);
}

TEST(TextFitTest, ApplyWritesTextAndSizeIntoTheField) {
    TextField field;
    field.setBox({0, 0, 170, 120});
    TextFormat f = bold();
    f.size = 30;
    field.setDefaultFormat(f);
    TextFit::Options o;
    o.maxLines = 2;
    o.startSize = 30;
    // The call passes neither a format nor a box, so both have to be set on the field beforehand.
    auto r = TextFit::apply(field, "Tap here to resume", o);
    EXPECT_EQ(field.text(), "Tap here\nto resume");
    EXPECT_TRUE(field.multiline());
    EXPECT_EQ(field.numLines(), 2);
    EXPECT_EQ(field.defaultFormat().size, r.size);
    EXPECT_NEAR(field.textHeight(), r.height, 0.01);
    EXPECT_FALSE(TextFit::overflows(field));
    EXPECT_EQ(TextFit::missingGlyphs(field), 0);
    EXPECT_DOUBLE_EQ(TextFit::centredY(60, 40, 1), 38);

    // Setting a text does not fit it again: the size found for the shorter text stays, and the
    // longer one no longer goes into the box.
    field.setText("Tap here to resume and play on");
    EXPECT_TRUE(TextFit::overflows(field));
}

// A layout laid out anew keeps nothing of its earlier text: wrap width, alignment, size, spans
// and paragraph mode all follow the new input.
TEST(TextLayoutTest, LayingOutAgainMatchesAFreshLayout) {
    auto input = [](std::string text, double size, bool wrap, double boxW, bool multiline,
                    TextFormat::Align align) {
        TextLayout::Input in;
        in.text = std::move(text);
        in.base.size = size;
        in.base.align = align;
        in.wordWrap = wrap;
        in.multiline = multiline;
        in.box = Rect{0, 0, boxW, 200};
        return in;
    };
    using A = TextFormat::Align;
    // input() takes no spans, so this one is built first and gets its span before it is copied
    // into the list.
    TextLayout::Input bigBold =
        input("Frosty chef\nmakes a parfait", 30, false, 300, true, A::Right);
    bigBold.spans.push_back({0, 6, bold()});
    const TextLayout::Input inputs[] = {
        input("a long line of words that wraps", 20, true, 120, true, A::Left),
        input("one line", 12, false, 400, true, A::Center),
        bigBold,
        input("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 \u0e04\u0e23\u0e31\u0e1a", 18, true, 60, true,
              A::Left),
        input("no\nparagraphs", 14, false, 400, false, A::Left),
    };
    // All 25 ordered pairs run, including an input followed by itself, so each input is met both
    // as the earlier and as the later one.
    for (const auto& first : inputs) {
        for (const auto& next : inputs) {
            // reused passes through first before it takes next, while fresh only ever sees next; a
            // difference between them is something set() carried over.
            TextLayout reused(first);
            reused.set(next);
            TextLayout fresh(next);
            EXPECT_EQ(reused.text(), fresh.text());
            EXPECT_DOUBLE_EQ(reused.textWidth(), fresh.textWidth())
                << first.text << " -> " << next.text;
            EXPECT_DOUBLE_EQ(reused.textHeight(), fresh.textHeight())
                << first.text << " -> " << next.text;
            EXPECT_EQ(reused.lineCount(), fresh.lineCount()) << first.text << " -> " << next.text;
            EXPECT_EQ(reused.extent().x, fresh.extent().x) << first.text << " -> " << next.text;
        }
    }
}

} // namespace
} // namespace reel
