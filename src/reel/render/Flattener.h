#pragma once

#include "reel/ColorTransform.h"
#include "reel/Matrix.h"
#include "reel/Rect.h"
#include "reel/render/CompositePlan.h"
#include "reel/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

typedef struct _cairo cairo_t;

namespace reel {
class DisplayObject;
}

namespace reel::render {

class GroupCompositor;
class Raster;
class RasterCache;

// Flattens a display tree into a draw list for a target of a given size, rasterising through
// the cache what is visible and not yet cached at the scale it is shown.
//  - Alpha and colour transforms multiply down the tree onto the leaves.
//  - A container with an erasing child, or that erases itself, is drawn on its own layer, so
//    erasing removes only what the container drew.
//  - A masked object is drawn on a layer and kept where its mask's alpha is; mask objects are
//    not drawn themselves.
//  - A group masked by one upright opaque rectangle is its parts' quads clipped to it.
//  - Other layered groups (masked, erasing) are drawn from one raster of the whole group, kept
//    while its parts and mask stay placed against each other; changing ones are put together
//    by the CPU (with a composite limit) or go on layers.
//  - An object with filters is rasterised whole (children included) and filtered as one; with a
//    compositor, a filtered container's new picture is made off the game thread once it has one.
//  - Hit areas and objects outside the target are skipped.
class Flattener {
public:
    explicit Flattener(RasterCache& cache) : cache_(cache) {}
    // Shapes of up to this many path segments share rasters with shapes drawing the same.
    static constexpr std::size_t kMaxSharedSegments = 256;

    // `toTarget` takes the root's own space to the target's pixels; the root's own transform
    // is applied when `withRootTransform`.
    void flatten(const DisplayObject& root, const Matrix& toTarget, int width, int height,
                 DrawList& out, bool withRootTransform = true);

    // Layered groups (masked or erasing) that changed since the last frame and whose raster
    // would have at most `pixels` pixels are composited by the CPU from the cached rasters of
    // their parts and drawn as one quad instead of on layers: on software OpenGL, drawing from a
    // layer makes the game thread wait for the rasteriser threads. 0 (the default) keeps them
    // on layers.
    void setCompositeLimit(double pixels) { compositeLimit_ = pixels; }
    // Changing groups within the limit that have a picture already are put together on the
    // compositor's thread, their last picture shown meanwhile.
    void setCompositor(GroupCompositor* compositor) { compositor_ = compositor; }

private:
    void walk(const DisplayObject& o, const Matrix& m, double alpha, const ColorTransform& ct,
              bool asMask);
    // The object at its own transform `m`, with its mask.
    void place(const DisplayObject& o, const Matrix& m, double alpha, const ColorTransform& ct,
               bool asMask);
    void content(const DisplayObject& o, const Matrix& m, double alpha, const ColorTransform& ct,
                 bool asMask);
    std::shared_ptr<Raster> leafRaster(const DisplayObject& o, double sx, double sy);
    static bool needsLayers(const DisplayObject& o);
    // A layered group shown through `m` as one raster, its parts rasterised afresh.
    std::shared_ptr<Raster> groupRaster(const DisplayObject& o, const Matrix& m);
    // A group masked by an upright opaque `box` (in its own space) drawn as its parts' quads
    // clipped to the box; false (nothing drawn) when a part needs layers of its own.
    bool clippedToBox(const DisplayObject& o, const Matrix& m, double a, const ColorTransform& c,
                      const Rect& box);
    std::shared_ptr<Raster> filteredRaster(const DisplayObject& o, double sx, double sy);
    // The object's filtered raster made now, its parts rasterised afresh.
    static std::shared_ptr<Raster> filteredNow(const DisplayObject& o, double sx, double sy,
                                               double pixelsPerUnit);
    // With a compositor, a filtered container is kept as a layered group's picture is: one that
    // changed or is shown at a new scale shows its last picture, scaled, while the compositor
    // makes the new one from its parts' cached rasters.
    std::shared_ptr<Raster> filteredGroup(const DisplayObject& o, double sx, double sy);
    // What the compositor filters into the object's new picture; false when a part's pixels
    // live only in a GPU texture.
    bool planFiltered(const DisplayObject& o, double sx, double sy, CompositePlan& plan);
    // The matrix taking `bounds` at (sx, sy) to the pixels of a raster Rasterizer::draw makes of
    // it; `parts` gets the raster's size.
    static Matrix rasterLayout(const Rect& bounds, double sx, double sy, DrawList& parts);
    // Whether every part drawn has its pixels on the CPU; those that do not are made again
    // with them when next asked for.
    bool partsHavePixels(const DrawList& parts);
    // A changed layered group shown through `m` as one raster, from the cached rasters of its
    // parts; null when it is too large or a part's pixels live only in a GPU texture.
    std::shared_ptr<Raster> compositeNow(const DisplayObject& o, const Matrix& m);
    // What compositeNow puts together; false when it cannot.
    bool planComposite(const DisplayObject& o, const Matrix& m, CompositePlan& plan);
    static void drawUnfiltered(const DisplayObject& o, cairo_t* cr);
    // `group`: `r` is the picture of a layered group `o` (kept by the cache beside its parts).
    void quad(const DisplayObject& o, const std::shared_ptr<Raster>& r, const Matrix& m,
              double alpha, const ColorTransform& ct, BlendMode blend, bool group = false);
    Rect layerArea(const DisplayObject& o, const Matrix& m) const;
    bool outside(const DisplayObject& o, const Matrix& m, bool withFilters) const;
    static std::uint64_t signature(const DisplayObject& o);

    RasterCache& cache_;
    DrawList* out_ = nullptr;
    std::unordered_set<const DisplayObject*> masks_;
    double unitScale_ = 1;                      // target pixels per stage unit
    const DisplayObject* unfiltered_ = nullptr; // drawn without its filters (filter pass)
    const DisplayObject* whole_ = nullptr;      // drawn on layers, not as one raster
    double compositeLimit_ = 0;                 // pixels; see setCompositeLimit
    GroupCompositor* compositor_ = nullptr;
    int grouped_ = 0; // inside a layered group: its parts' rasters keep their pixels
    std::vector<const DisplayObject*> missing_; // parts whose pixels live only in a texture
};

} // namespace reel::render
