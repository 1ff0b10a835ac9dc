/*
 * Turns a request into one image. A symbol or piece of art becomes a clip on a fresh stage, a list
 * of frames is worked out, and the stage is ticked forward to each in turn, drawn into a cell and
 * pasted into a near-square grid. A single frame goes the same way, as a grid of one cell. The
 * stage only runs forward, so the frame list must ascend. Failures fill the error text and return
 * before any drawing starts.
 */
#include "reel-view/SheetRenderer.h"

#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/TextField.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace reelview {

namespace {

struct Label {
    reel::Rect box;
    std::string text;
};

// Named objects of the tree, with their stage bounds.
void collectNames(reel::DisplayObject& o, std::vector<Label>& out) {
    auto* c = dynamic_cast<reel::Container*>(&o);
    if (c == nullptr) {
        return;
    }
    for (const auto& child : c->children()) {
        if (!child->name().empty() && child->visible()) {
            out.push_back({child->bounds(nullptr), child->name()});
        }
        // Goes down through unnamed children too, so a named object deep inside them is found.
        // Parents are listed before their children, so the children's labels are drawn on top.
        collectNames(*child, out);
    }
}

// Draws labels (a box outline and the name) through `m` into `img`.
void drawLabels(reel::Image& img, const std::vector<Label>& labels, const reel::Matrix& m) {
    reel::Container overlay;
    std::vector<std::shared_ptr<reel::DisplayObject>> keep;
    for (const auto& l : labels) {
        // Only the box goes through the matrix; line width and text size stay in cell pixels,
        // readable at any scale.
        reel::Rect r = m.apply(l.box);
        auto outline = std::make_shared<reel::Shape>();
        outline->graphics().lineStyle(2, 0xD94A64, 0.9);
        outline->graphics().drawRect(r.x, r.y, std::max(1.0, r.width), std::max(1.0, r.height));
        overlay.addChild(outline);
        auto tag = std::make_shared<reel::TextField>();
        reel::TextFormat f;
        f.size = 14;
        f.bold = true;
        f.color = 0xFFFFFF;
        tag->setDefaultFormat(f);
        tag->setText(l.text);
        double w = tag->textWidth() + 8;
        auto back = std::make_shared<reel::Shape>();
        back->graphics().beginFill(0xD94A64, 0.85);
        back->graphics().drawRect(r.x, r.y, w, 22);
        overlay.addChild(back);
        tag->setBox({r.x, r.y, w, 22});
        overlay.addChild(tag);
    }
    img.draw(overlay);
}

} // namespace

std::optional<reel::Image> SheetRenderer::render(const Request& rq, std::string& error) const {
    if (rq.width <= 0 || rq.height <= 0 || rq.width > kMaxSize || rq.height > kMaxSize) {
        error = "the size must be between 1x1 and " + std::to_string(kMaxSize) + "x" +
                std::to_string(kMaxSize);
        return std::nullopt;
    }
    auto stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Clip> clip;
    if (!rq.art.empty()) {
        const reel::ArtInfo* info = library_.findArt(rq.art);
        if (info == nullptr) {
            error = "no art '" + rq.art + "' in the library";
            return std::nullopt;
        }
        // A clip of one frame around the piece, so it is drawn as a symbol would be.
        clip = std::make_shared<reel::Clip>();
        clip->addChild(std::make_shared<reel::Art>(rq.art, info->path, info->viewBox));
    } else {
        if (!library_.hasSymbol(rq.symbol)) {
            error = "no symbol '" + rq.symbol + "' in the library";
            if (library_.findArt(rq.symbol) != nullptr) {
                error += " (there is art of that name: --art " + rq.symbol + ")";
            }
            return std::nullopt;
        }
        clip = library_.create(rq.symbol);
        if (!clip) {
            error = "cannot make an instance of '" + rq.symbol + "'";
            return std::nullopt;
        }
    }
    stage->addChild(clip);
    // A clip that reports no frames still counts as one, so frame 1 is valid and the list below is
    // never empty.
    int total = std::max(1, clip->totalFrames());
    std::vector<int> frames;
    if (rq.every > 0) {
        // With 45 frames and a step of 10 this gives 1, 11, 21, 31 and 41; the last frame appears
        // only if a step lands on it.
        for (int f = 1; f <= total; f += rq.every) {
            frames.push_back(f);
        }
    } else {
        if (rq.frame < 1 || rq.frame > total) {
            error = "frame " + std::to_string(rq.frame) + " is outside 1.." + std::to_string(total);
            return std::nullopt;
        }
        frames.push_back(rq.frame);
    }
    // Five frames give ceil(2.24) = 3 columns and (5 + 3 - 1) / 3 = 2 rows. With 640x384 cells and
    // the 24 pixel label strip the sheet is 1920x816.
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frames.size()))));
    int rows = static_cast<int>((frames.size() + cols - 1) / cols);
    bool sheet = rq.every > 0;
    int labelH = sheet ? 24 : 0;
    reel::Image out(rq.width * cols, (rq.height + labelH) * rows, rq.background);

    // Frame N is what the stage shows after N - 1 ticks: nested clips play along.
    int shown = 1;
    double now = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The count carries over between cells, so going from frame 1 to 11 runs ten ticks, not a
        // replay from the start.
        for (; shown < frames[i]; ++shown) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
        clip->gotoAndStop(frames[i]);
        reel::Rect b = clip->bounds(nullptr);
        // A symbol inside the stage, or one that covers all of it (a scene whose pieces fly in
        // from outside), is drawn as the stage shows it; anything else is fitted to its cell.
        bool inside = b.x >= -1 && b.y >= -1 && b.right() <= reel::Stage::kWidth + 1 &&
                      b.bottom() <= reel::Stage::kHeight + 1 && b.width > 0;
        bool covers = b.x <= 1 && b.y <= 1 && b.right() >= reel::Stage::kWidth - 1 &&
                      b.bottom() >= reel::Stage::kHeight - 1;
        bool onStage = inside || covers;
        reel::Matrix m;
        if (onStage) {
            // The axes scale separately, so a cell of other proportions than the stage stretches
            // the picture.
            m = {rq.width / reel::Stage::kWidth,   0, 0,
                 rq.height / reel::Stage::kHeight, 0, static_cast<double>(labelH)};
        } else if (!b.isEmpty()) {
            // One scale for both axes, with a margin of 10 pixels on the tighter one: 100x50
            // bounds in a 256x256 cell give min(2.36, 4.72) = 2.36, so 236 pixels wide.
            // Subtracting b.x * s and b.y * s cancels the offset of the bounds from the origin.
            double s = std::min((rq.width - 20) / b.width, (rq.height - 20) / b.height);
            m = {s,
                 0,
                 0,
                 s,
                 (rq.width - b.width * s) / 2 - b.x * s,
                 labelH + (rq.height - b.height * s) / 2 - b.y * s};
        }
        // Each cell is drawn on its own, so nothing spills into its neighbours.
        auto cell = std::make_shared<reel::Image>(rq.width, rq.height + labelH, rq.background);
        cell->draw(*stage, m);
        if (rq.names) {
            std::vector<Label> labels;
            // Collected after the ticks, since the tree and its bounds depend on the frame; the
            // same matrix puts the boxes over the drawn objects.
            collectNames(*clip, labels);
            drawLabels(*cell, labels, m);
        }
        if (sheet) {
            reel::TextField tag;
            reel::TextFormat f;
            f.size = 15;
            f.color = 0x5B3A29;
            tag.setDefaultFormat(f);
            tag.setBox({0, 0, static_cast<double>(rq.width), 24});
            tag.setText("frame " + std::to_string(frames[i]));
            cell->draw(tag);
        }
        // Cells fill row by row: index 4 in 3 columns is column 1, row 1, so at 640, 408 with
        // labelled 640x384 cells.
        double cellX = static_cast<double>((static_cast<int>(i) % cols) * rq.width);
        double cellY = static_cast<double>((static_cast<int>(i) / cols) * (rq.height + labelH));
        reel::Picture picture(cell);
        out.draw(picture, {1, 0, 0, 1, cellX, cellY});
    }
    return out;
}

} // namespace reelview
