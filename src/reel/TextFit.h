#pragma once

#include "reel/TextFormat.h"

#include <string>
#include <string_view>

namespace reel {

class DisplayObject;
class TextField;

// Fits a text into a box by the real text layout: the text is tried at a start size and then
// one unit smaller at each step until its laid-out lines, width and height fit the box. Lines
// are broken where the layout may break them (between words, between CJK characters, at Thai
// word ends); in the default mode the breaks are written into the text as line breaks, so a
// field without word wrap shows the same lines. A word too wide for the box at a size rejects
// that size. When no size down to the floor fits, the text is either left unbroken at the last
// size tried, or clipped with an ellipsis after the last line that fits.
class TextFit {
public:
    static constexpr const char* kEllipsis = "\u2026";

    struct Options {
        int maxLines = 1;       // lines the text may be broken into (line breaks it holds
                                // already do not count)
        double startSize = 12;  // the first size tried
        int maxSteps = 100;     // sizes tried at most, one unit apart
        double floorSize = 1;   // no size below this is tried
        double widthFactor = 1; // measured widths are taken this many times wider
        double margin = 5;      // room kept free of text in the box's width and height
        bool ellipsis = false;  // clip at the floor instead of leaving the text unbroken
        // Write the breaks into the text; false for a field that wraps by itself (then every
        // laid-out line counts and the text keeps its own form).
        bool breakLines = true;
    };

    struct Result {
        std::string text; // as it is to be shown: breaks written in, maybe clipped
        double size = 0;  // the size fitted (or the last one tried)
        int lines = 1;    // lines as counted against maxLines
        double width = 0; // laid out, at that size, without the width factor
        double height = 0;
        bool fits = false;    // false when the text stays too big for its box
        bool clipped = false; // the ellipsis was applied
        int steps = 0;        // sizes tried
        int missingGlyphs = 0;
    };

    // Fits `text` in the format `format` (its size is replaced) into a box of the given size.
    static Result fit(std::string_view text, const TextFormat& format, double boxWidth,
                      double boxHeight, const Options& options);

    // Fits into the field's box and writes the result into the field: its text (plain) and the
    // size of its default format. A text with line breaks makes the field multi-line.
    static Result apply(TextField& field, std::string_view text, const Options& options);

    // Whether the field's laid-out text spills out of its box (with `margin` kept free), and
    // how many of its characters have no glyph in any font.
    static bool overflows(const TextField& field, double margin = 2 * 2);
    static int missingGlyphs(const TextField& field);

    // Horizontal over vertical scale of the object on the stage.
    static double ratio(const DisplayObject& object);
    // 1.1 where that ratio, in hundredths, is 75 or 80 (a stretched stage's squeezed text is
    // measured wider), else 1.
    static double widthFactor(const DisplayObject& object);
    // The y that centres a text of `textHeight` on `centreY`.
    static double centredY(double centreY, double textHeight, double ratio) {
        return -2 + centreY - textHeight * ratio / 2;
    }
};

} // namespace reel
