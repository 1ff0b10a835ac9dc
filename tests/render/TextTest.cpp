/*
 * Lays out and draws text fields, then compares the reported metrics with the pixels that really
 * appear. The layout tests draw a field into an empty image and measure the inked area, so the
 * line counts, text size and character boxes are held against the drawing and not just against
 * each other. The remaining tests cover the parsing of markup into text and format runs, formats
 * on a range of characters, and the route of a click from the stage through a link to a bubbling
 * event.
 */
#include "reel/HtmlText.h"
#include "reel/Image.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "reel/TextEvent.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// Bounds of the pixels that differ from transparent.
reel::Rect ink(const reel::Image& img, const reel::Rect& within) {
    // The bounds start inside out, with the left and top at the image size and the right and
    // bottom at -1, so the first inked pixel sets all four. A right edge still at -1 means that no
    // pixel counted.
    int l = img.width(), t = img.height(), r = -1, b = -1;
    // The range is clamped to the image, so a box that sticks out cannot read outside it.
    // Fractions are cut off: a right edge of 10.7 makes column 9 the last one looked at.
    for (int y = std::max(0, int(within.y)); y < std::min(img.height(), int(within.bottom()));
         ++y) {
        for (int x = std::max(0, int(within.x)); x < std::min(img.width(), int(within.right()));
             ++x) {
            // The top byte is the alpha; faint edge pixels of 40 or less out of 255 do not count
            // as ink.
            if ((img.pixel(x, y) >> 24) > 40) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
        }
    }
    if (r < 0) {
        return {};
    }
    // Both edges are inclusive, hence the + 1: ink in columns 3 to 5 is 3 wide.
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

struct Script {
    const char* name;
    const char* text;
};

// Every script of the game's languages lays out with real glyphs, and what the field reports
// matches what it draws.
TEST(Text, EveryScriptHasGlyphsAndMetricsMatchThePixels) {
    const Script scripts[] = {
        {"Latin", "Frosty Chef makes ice cream"},
        {"Cyrillic", "Морозный повар готовит"},
        {"Arabic", "الطاهي يصنع المثلجات"},
        {"Devanagari", "रसोइया आइसक्रीम बनाता है"},
        {"Thai", "พ่อครัวทำไอศกรีม"},
        {"Chinese", "冰淇淋厨师做甜点"},
        {"Japanese", "アイスクリームを作ろう"},
        {"Korean", "아이스크림을 만들어요"},
    };
    for (const auto& s : scripts) {
        reel::TextField tf;
        reel::TextFormat f;
        f.size = 24;
        tf.setDefaultFormat(f);
        tf.setBox({0, 0, 600, 60});
        tf.setText(s.text);
        EXPECT_EQ(tf.layout().unknownGlyphs(), 0) << s.name;
        EXPECT_EQ(tf.numLines(), 1) << s.name;

        reel::Image img(600, 60, 0);
        img.draw(tf);
        reel::Rect drawn = ink(img, {0, 0, 600, 60});
        ASSERT_FALSE(drawn.isEmpty()) << s.name;
        // The ink lies within the reported text box (2-unit gutter), and fills most of its width.
        const double g = reel::TextLayout::kGutter, slack = 2;
        EXPECT_GE(drawn.x, g - slack) << s.name;
        EXPECT_LE(drawn.right(), g + tf.textWidth() + slack) << s.name;
        // A field that reported far too much width would pass the upper bound above, so the ink
        // must also fill 80% of it.
        EXPECT_GT(drawn.width, tf.textWidth() * 0.8) << s.name;
        EXPECT_LE(drawn.bottom(), g + tf.textHeight() + slack) << s.name;
        EXPECT_GT(tf.textHeight(), 24 * 0.9) << s.name;

        // Character boxes: within the text box, each non-space character's box has ink.
        int inked = 0, chars = tf.length();
        for (int i = 0; i < chars; ++i) {
            auto box = tf.charBoundaries(i);
            ASSERT_TRUE(box) << s.name << " " << i;
            EXPECT_GE(box->x, g - slack) << s.name << " " << i;
            EXPECT_LE(box->right(), g + tf.textWidth() + slack) << s.name << " " << i;
            // Boxes at most 1 unit wide are left out, as they are too narrow to tell whether the
            // character itself has ink.
            if (box->width > 1 && !ink(img, *box).isEmpty()) {
                ++inked;
            }
        }
        // Combining marks and spaces share or lack boxes; most characters show ink in theirs.
        EXPECT_GT(inked, chars / 2) << s.name;
        // Valid indices run from 0 to length - 1, so the length itself gives no box.
        EXPECT_FALSE(tf.charBoundaries(chars)) << s.name;
    }
}

TEST(Text, WrappingCountsLinesAndGrowsTheHeight) {
    reel::TextField tf;
    reel::TextFormat f;
    f.size = 20;
    tf.setDefaultFormat(f);
    tf.setBox({0, 0, 200, 200});
    tf.setMultiline(true);
    tf.setText("one two three four five six seven eight nine ten");
    // Multiline alone does not wrap: without a newline in the text it stays on one line, whose
    // height is the yardstick for the checks after wrapping.
    int oneLine = tf.numLines();
    double oneHeight = tf.textHeight();
    EXPECT_EQ(oneLine, 1);
    tf.setWordWrap(true);
    EXPECT_GE(tf.numLines(), 3);
    EXPECT_NEAR(tf.textHeight(), oneHeight * tf.numLines(), oneHeight * 0.5);
    // The box is 200 wide and loses a gutter of 2 on each side, which leaves 196 for the text.
    EXPECT_LE(tf.textWidth(), 196);

    reel::Image img(200, 200, 0);
    img.draw(tf);
    reel::Rect drawn = ink(img, {0, 0, 200, 200});
    // The ink must span more than all lines but one, which proves that the last line was drawn
    // too. A full line count would be too strict, since glyphs need not fill their line's height.
    EXPECT_GT(drawn.height, oneHeight * (tf.numLines() - 1));
    EXPECT_LE(drawn.bottom(), 2 + tf.textHeight() + 2);

    tf.setText("line one\nline two");
    tf.setWordWrap(false);
    EXPECT_EQ(tf.numLines(), 2);
    // The newline is still in the text; with multiline off it no longer starts a second line.
    tf.setMultiline(false);
    EXPECT_EQ(tf.numLines(), 1);
}

TEST(Text, HtmlSubsetAndFormats) {
    struct Case {
        const char* html;
        const char* text;
        std::size_t runs;
    };
    // The last number counts format runs, not tags. Line breaks, entities and unknown tags give
    // none, and of the two paragraphs only the one with an align attribute gives a run. An
    // unclosed tag still formats the text up to the end, and a lone < stays as text.
    const Case cases[] = {
        {"plain", "plain", 0},
        {"<b>bold</b> and <i>it</i>", "bold and it", 2},
        {"a<br>b<BR/>c", "a\nb\nc", 0},
        {"<font color=\"#FF0000\" size=\"30\">red</font>", "red", 1},
        {"<p align=\"center\">one</p><p>two</p>", "one\ntwo", 1},
        {"fish &amp; chips &lt;3 &#x263A;", "fish & chips <3 \u263A", 0},
        {"<blink>kept</blink>", "kept", 0},
        {"1 < 2 <b>x", "1 < 2 x", 1},
        {"<a href=\"event:go\">go</a>", "go", 1},
    };
    for (const auto& c : cases) {
        auto parsed = reel::HtmlText::parse(c.html);
        EXPECT_EQ(parsed.text, c.text) << c.html;
        EXPECT_EQ(parsed.runs.size(), c.runs) << c.html;
    }
    auto font = reel::HtmlText::parse("x<font color=\"#FF0000\" size=\"30\">red</font>");
    ASSERT_EQ(font.runs.size(), 1u);
    // Runs are half-open: x is character 0 and red takes 1 to 3, so the run begins at 1 and ends
    // at 4.
    EXPECT_EQ(font.runs[0].begin, 1u);
    EXPECT_EQ(font.runs[0].end, 4u);
    EXPECT_EQ(font.runs[0].format.color, 0xFF0000u);
    EXPECT_EQ(font.runs[0].format.size, 30.0);

    // A ranged format changes only its characters: a bigger size widens the text.
    reel::TextField tf;
    tf.setBox({0, 0, 400, 100});
    tf.setText("small BIG");
    double before = tf.textWidth();
    auto smallBox = tf.charBoundaries(0);
    reel::TextFormat big;
    big.size = 36;
    // The end is exclusive here as well: BIG is characters 6, 7 and 8.
    tf.setTextFormat(big, 6, 9);
    EXPECT_GT(tf.textWidth(), before * 1.5);
    EXPECT_EQ(tf.charBoundaries(0)->width, smallBox->width);
    EXPECT_GT(tf.charBoundaries(6)->height, smallBox->height * 2);
}

TEST(Text, ClickOnALinkDispatchesItsEvent) {
    auto stage = std::make_shared<reel::Stage>();
    auto tf = std::make_shared<reel::TextField>();
    reel::TextFormat f;
    f.size = 20;
    tf->setDefaultFormat(f);
    tf->setBox({0, 0, 400, 40});
    tf->setPosition(100, 50);
    tf->setHtmlText("Make <a href=\"event:cake\">a cake</a> or <a href=\"http://x\">read</a>");
    reel::TextFormat linkStyle;
    linkStyle.underline = true;
    tf->setLinkStyle(linkStyle);
    stage->addChild(tf);
    std::vector<std::string> links;
    reel::Listener onLink(
        [&](reel::Event& e) { links.push_back(static_cast<reel::TextEvent&>(e).text()); });
    stage->addEventListener(reel::TextEvent::LINK, onLink); // it bubbles

    // Presses and releases at the centre of a character's box. The box is in the field's own
    // coordinates, so localToGlobal has to add the field's position before the stage sees the
    // point. The index must name a character that has a box.
    auto click = [&](int index) {
        auto box = tf->charBoundaries(index);
        reel::Point p = tf->localToGlobal({box->x + box->width / 2, box->y + box->height / 2});
        stage->pointerDown(p);
        stage->pointerUp(p);
    };
    click(7);  // "c" of "a cake"
    click(1);  // "a" of "Make": no link
    click(16); // "read": not an event address
    // Of the three clicks only the first lands on an event: address, and the listener receives
    // what follows that prefix.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "cake");
    // Below the text, inside the box: no character, no link.
    stage->pointerDown(tf->localToGlobal({300, 38}));
    stage->pointerUp(tf->localToGlobal({300, 38}));
    EXPECT_EQ(links.size(), 1u);
}

} // namespace
