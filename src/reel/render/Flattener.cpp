#include "reel/render/Flattener.h"

#include "reel/Art.h"
#include "reel/Container.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/GroupCompositor.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"
#include "reel/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace reel::render {

namespace {

void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& out) {
    if (o.mask()) {
        out.insert(o.mask().get());
    }
    if (const auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children()) {
            collectMasks(*child, out);
        }
    }
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t mixD(std::uint64_t h, double v) {
    return mix(h, std::bit_cast<std::uint64_t>(v));
}

// The mask's matrix in the masked object's space, composed from their local matrices below
// their nearest common ancestor: transforms above both (a parent sliding or swelling) then
// leave it bit for bit the same, where the global matrices would differ in their rounding.
Matrix maskRelative(const DisplayObject& o, const DisplayObject& mask) {
    for (const DisplayObject* a = &o; a != nullptr; a = a->parent()) {
        Matrix fromMask;
        const DisplayObject* m = &mask;
        for (; m != nullptr && m != a; m = m->parent()) {
            fromMask = m->localMatrix() * fromMask;
        }
        if (m == a) {
            Matrix fromObject;
            for (const DisplayObject* k = &o; k != a; k = k->parent()) {
                fromObject = k->localMatrix() * fromObject;
            }
            return fromObject.inverted() * fromMask;
        }
    }
    return o.globalMatrix().inverted() * mask.globalMatrix();
}

// A mask that is one opaque rectangle upright against the masked object keeps exactly its box.
bool isBoxMask(const DisplayObject& mask, const Matrix& rel) {
    const auto* shape = dynamic_cast<const Shape*>(&mask);
    if (shape == nullptr || shape->isHitArea() || !mask.visible() || mask.alpha() != 1 ||
        rel.b != 0 || rel.c != 0 || shape->graphics().paths().size() != 1) {
        return false;
    }
    const Graphics::Path& path = shape->graphics().paths().front();
    if (!path.style.fill || path.style.fillAlpha != 1 || path.style.lineWidth != 0) {
        return false;
    }
    // Corners of its bounds joined by upright edges, once round.
    Rect box = shape->graphics().bounds();
    std::vector<Point> corners;
    for (const auto& seg : path.segments) {
        if (seg.op == Graphics::Op::Close) {
            continue;
        }
        Point p = seg.p[0];
        if ((seg.op != Graphics::Op::Move && seg.op != Graphics::Op::Line) ||
            (seg.op == Graphics::Op::Move) != corners.empty() ||
            (p.x != box.x && p.x != box.right()) || (p.y != box.y && p.y != box.bottom())) {
            return false;
        }
        corners.push_back(p);
    }
    if (corners.size() == 5 && corners.back().x == corners.front().x &&
        corners.back().y == corners.front().y) {
        corners.pop_back();
    }
    if (corners.size() != 4 || box.isEmpty()) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Point &p = corners[i], &q = corners[(i + 1) % 4];
        if ((p.x == q.x) == (p.y == q.y)) {
            return false;
        }
    }
    return true;
}

} // namespace

void Flattener::flatten(const DisplayObject& root, const Matrix& toTarget, int width, int height,
                        DrawList& out, bool withRootTransform) {
    out.clear();
    out.width = width;
    out.height = height;
    out_ = &out;
    masks_.clear();
    missing_.clear();
    collectMasks(root, masks_);
    unitScale_ = std::hypot(toTarget.a, toTarget.b);
    if (withRootTransform) {
        walk(root, toTarget, 1, {}, false);
    } else if (&root == unfiltered_) {
        // The filter pass: the filtered raster is drawn with the object's alpha and colour.
        place(root, toTarget, 1, {}, false);
    } else if (root.visible() && root.alpha() > 0) {
        place(root, toTarget, root.alpha(), root.colorTransform(), false);
    }
    out_ = nullptr;
    cache_.frameDone();
}

void Flattener::walk(const DisplayObject& o, const Matrix& parent, double alpha,
                     const ColorTransform& ct, bool asMask) {
    if (!o.visible() || (!asMask && masks_.count(&o) != 0)) {
        return;
    }
    Matrix m = parent * o.localMatrix();
    double a = alpha * o.alpha();
    if (a <= 0) {
        return;
    }
    place(o, m, a, ct.concat(o.colorTransform()), asMask);
}

bool Flattener::needsLayers(const DisplayObject& o) {
    if (o.mask()) {
        return true;
    }
    const auto* c = dynamic_cast<const Container*>(&o);
    if (c == nullptr) {
        return false;
    }
    bool layer = o.blendMode() == BlendMode::Erase;
    for (const auto& child : c->children()) {
        layer = layer || child->blendMode() == BlendMode::Erase;
    }
    return layer;
}

void Flattener::place(const DisplayObject& o, const Matrix& m, double a, const ColorTransform& c,
                      bool asMask) {
    if (!asMask && &o != whole_ && o.filters().empty() && needsLayers(o)) {
        if (outside(o, m, false)) {
            return; // no layers for a group that shows nothing
        }
        std::uint64_t sig = signature(o);
        if (o.mask()) {
            const DisplayObject& mask = *o.mask();
            Matrix rel = maskRelative(o, mask);
            sig = mix(sig, signature(mask));
            for (double v : {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty, mask.alpha()}) {
                sig = mixD(sig, v);
            }
            if (isBoxMask(mask, rel) && clippedToBox(o, m, a, c, rel.apply(mask.localBounds()))) {
                return;
            }
        }
        // A group whose parts and mask are placed against each other as when it was last put
        // together is drawn from that picture, moved by its own transform. A changing one is put
        // together by the CPU where it can be; one that has stopped changing and cannot is
        // rasterised whole; the rest go on layers.
        bool same = cache_.steady(o, sig);
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        auto r = cache_.group(o, sig, sx, sy);
        if (r) {
            quad(o, r, m, a, c, o.blendMode(), true);
            return;
        }
        if (compositeLimit_ > 0) {
            // With a compositor, the last picture shows while the new one is made.
            auto shown = compositor_ != nullptr ? cache_.lastGroup(o, sx, sy) : nullptr;
            if (shown && !compositor_->busy(o)) {
                CompositePlan plan;
                if (planComposite(o, m, plan)) {
                    compositor_->submit(o, sig, std::move(plan));
                } else {
                    shown.reset();
                }
            }
            if (shown) {
                quad(o, shown, m, a, c, o.blendMode(), true);
                return;
            }
            r = compositeNow(o, m);
        }
        if (!r && same) {
            r = groupRaster(o, m);
        }
        if (r) {
            cache_.keepGroup(o, sig, sx, sy, r);
            quad(o, r, m, a, c, o.blendMode(), true);
            return;
        }
    }
    if (o.mask() && !asMask) {
        const DisplayObject& mask = *o.mask();
        Matrix maskM = m * (o.globalMatrix().inverted() * mask.globalMatrix());
        Rect area = layerArea(o, m);
        ++grouped_;
        out_->ops.push_back(DrawOp::push(area));
        content(o, m, a, c, false);
        out_->ops.push_back(DrawOp::push(area));
        if (mask.visible()) {
            content(mask, maskM, mask.alpha(), {}, true);
        }
        out_->ops.push_back(DrawOp::popMasked());
        --grouped_;
        return;
    }
    content(o, m, a, c, asMask);
}

bool Flattener::clippedToBox(const DisplayObject& o, const Matrix& m, double a,
                             const ColorTransform& c, const Rect& box) {
    DrawList parts;
    parts.width = out_->width;
    parts.height = out_->height;
    DrawList* out = out_;
    const DisplayObject* wasWhole = whole_;
    out_ = &parts;
    whole_ = &o;
    content(o, m, a, c, false);
    out_ = out;
    whole_ = wasWhole;
    // Clipping each part to the box is clipping the group, while nothing in it needs layers.
    if (o.blendMode() == BlendMode::Erase ||
        std::any_of(parts.ops.begin(), parts.ops.end(), [](const DrawOp& op) {
            return op.kind != DrawOp::Kind::Quad || op.clipped || op.blend == BlendMode::Erase;
        })) {
        return false;
    }
    std::array<Point, 4> corners{m.apply(Point{box.x, box.y}), m.apply(Point{box.right(), box.y}),
                                 m.apply(Point{box.right(), box.bottom()}),
                                 m.apply(Point{box.x, box.bottom()})};
    for (DrawOp& op : parts.ops) {
        op.clipped = true;
        op.clip = corners;
        out_->ops.push_back(std::move(op));
    }
    return true;
}

void Flattener::content(const DisplayObject& o, const Matrix& m, double alpha,
                        const ColorTransform& ct, bool asMask) {
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (!o.filters().empty() && &o != unfiltered_) {
        if (outside(o, m, true)) {
            return;
        }
        if (compositor_ != nullptr && dynamic_cast<const Container*>(&o) != nullptr) {
            quad(o, filteredGroup(o, sx, sy), m, alpha, ct, o.blendMode(), true);
        } else {
            quad(o, filteredRaster(o, sx, sy), m, alpha, ct, o.blendMode());
        }
        return;
    }
    if (const auto* c = dynamic_cast<const Container*>(&o)) {
        bool layer = !o.mask() && needsLayers(o);
        if (layer) {
            ++grouped_;
            out_->ops.push_back(DrawOp::push(layerArea(o, m)));
        }
        for (const auto& child : c->children()) {
            walk(*child, m, alpha, ct, asMask);
        }
        if (layer) {
            out_->ops.push_back(DrawOp::pop(o.blendMode()));
            --grouped_;
        }
        return;
    }
    if (outside(o, m, false)) {
        return;
    }
    quad(o, leafRaster(o, sx, sy), m, alpha, ct, o.blendMode());
}

std::shared_ptr<Raster> Flattener::leafRaster(const DisplayObject& o, double sx, double sy) {
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        if (shape->isHitArea()) {
            return nullptr;
        }
        // Objects drawing the same paths (a library shape placed again by a looping clip) share
        // their rasters as art does; long drawings made by code (a painted trail) are not
        // looked up.
        RasterCache::ContentKey content = [shape] {
            return RasterCache::graphicsKey(shape->graphics());
        };
        std::size_t segments = 0;
        for (const auto& path : shape->graphics().paths()) {
            segments += path.segments.size();
        }
        return cache_.get(
            o, shape->contentRevision(), sx, sy,
            [shape](double x, double y) { return Rasterizer::shape(shape->graphics(), x, y); },
            segments <= kMaxSharedSegments ? &content : nullptr);
    }
    if (const auto* art = dynamic_cast<const Art*>(&o)) {
        // Every object showing the same piece in the same box shares its rasters.
        RasterCache::ContentKey content = [art] {
            return RasterCache::artKey(art->path(), art->localBounds());
        };
        return cache_.get(
            o, art->contentRevision(), sx, sy,
            [art](double x, double y) {
                return Rasterizer::art(art->path(), art->localBounds(), x, y);
            },
            &content);
    }
    if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        // Fields showing the same text in the same box share (a label popping in again, a
        // button's caption in every scene).
        RasterCache::ContentKey content = [text] { return RasterCache::textKey(text->layout()); };
        return cache_.get(
            o, text->contentRevision(), sx, sy,
            [text](double x, double y) {
                return Rasterizer::text(text->layout(), text->box(), x, y);
            },
            &content);
    }
    if (const auto* pic = dynamic_cast<const Picture*>(&o)) {
        if (!pic->image()) {
            return nullptr;
        }
        // Pictures are pixels already: one raster at their own size, scaled when drawn.
        return cache_.get(o, pic->pictureRevision(), 1, 1,
                          [pic](double, double) { return Rasterizer::image(*pic->image()); });
    }
    return nullptr;
}

// Draws an object without its filters into the cairo context of the raster being made for the
// filter pass, through the context's own transform, with a cache of its own.
void Flattener::drawUnfiltered(const DisplayObject& o, cairo_t* cr) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    Matrix toRaster{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    cairo_identity_matrix(cr);
    cairo_surface_t* target = cairo_get_target(cr);
    RasterCache inner(64u << 20);
    Flattener f(inner);
    f.unfiltered_ = &o;
    DrawList list;
    f.flatten(o, toRaster, cairo_image_surface_get_width(target),
              cairo_image_surface_get_height(target), list, false);
    CpuBackend::draw(list, cr);
}

std::shared_ptr<Raster> Flattener::compositeNow(const DisplayObject& o, const Matrix& m) {
    CompositePlan plan;
    return planComposite(o, m, plan) ? plan.compose() : nullptr;
}

bool Flattener::planComposite(const DisplayObject& o, const Matrix& m, CompositePlan& plan) {
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    Rect b = o.localBounds();
    Rect k;
    bool box = false;
    if (o.mask()) {
        // Only what the mask's box covers can show.
        Matrix rel = maskRelative(o, *o.mask());
        box = isBoxMask(*o.mask(), rel);
        k = rel.apply(o.mask()->localBounds());
        double l = std::max(b.x, k.x), t = std::max(b.y, k.y);
        b = {l, t, std::min(b.right(), k.right()) - l, std::min(b.bottom(), k.bottom()) - t};
    }
    if (!b.isEmpty() && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // The raster's pixels on whole target pixels, so that its parts land where they would
        // on layers.
        double x = (std::floor(m.a * b.x + m.tx) - m.tx) / m.a;
        double y = (std::floor(m.d * b.y + m.ty) - m.ty) / m.d;
        b = {x, y, b.right() - x, b.bottom() - y};
    }
    plan = {};
    plan.scaleX = sx;
    plan.scaleY = sy;
    if (b.isEmpty() || !(sx > 0) || !(sy > 0)) {
        return true; // nothing shows
    }
    if ((b.width * sx + 2) * (b.height * sy + 2) > compositeLimit_) {
        return false;
    }
    plan.bounds = b;
    plan.clip = box;
    plan.clipBox = k;
    Matrix toRaster = rasterLayout(b, sx, sy, plan.parts);
    // The group's parts on layers, as this frame would draw them, into the raster.
    DrawList* out = out_;
    const DisplayObject* wasWhole = whole_;
    out_ = &plan.parts;
    whole_ = &o;
    ++grouped_;
    if (box) {
        content(o, toRaster, 1, {}, false);
    } else {
        place(o, toRaster, 1, {}, false);
    }
    out_ = out;
    whole_ = wasWhole;
    --grouped_;
    return partsHavePixels(plan.parts);
}

Matrix Flattener::rasterLayout(const Rect& b, double sx, double sy, DrawList& parts) {
    // The raster's pixels as Rasterizer::draw lays them out: a transparent pixel all round.
    double rx = std::min(sx, (Rasterizer::kMaxSide - 2) / b.width);
    double ry = std::min(sy, (Rasterizer::kMaxSide - 2) / b.height);
    double ox = b.x - 1 / rx, oy = b.y - 1 / ry;
    parts.width = static_cast<int>(std::ceil(b.width * rx)) + 2;
    parts.height = static_cast<int>(std::ceil(b.height * ry)) + 2;
    return {rx, 0, 0, ry, -ox * rx, -oy * ry};
}

bool Flattener::partsHavePixels(const DrawList& parts) {
    // Parts whose pixels went to their GPU textures alone are made again with them, so that
    // the picture can be put together from the next frame on.
    for (const DisplayObject* part : missing_) {
        cache_.wantPixels(*part);
    }
    missing_.clear();
    return std::all_of(parts.ops.begin(), parts.ops.end(), [](const DrawOp& op) {
        return op.kind != DrawOp::Kind::Quad || !op.raster || op.raster->hasPixels();
    });
}

bool Flattener::planFiltered(const DisplayObject& o, double sx, double sy, CompositePlan& plan) {
    plan = {};
    Rect b = o.localBounds();
    if (b.isEmpty() || !(sx > 0) || !(sy > 0)) {
        return false;
    }
    plan.bounds = b;
    plan.scaleX = sx;
    plan.scaleY = sy;
    plan.filters = o.filters();
    plan.pixelsPerUnit = unitScale_;
    Matrix toRaster = rasterLayout(b, sx, sy, plan.parts);
    // The object without its filters, its parts from this cache, as the filter pass draws it
    // (nested filters counted in the raster's pixels).
    DrawList* out = out_;
    const DisplayObject* wasUnfiltered = unfiltered_;
    double unit = unitScale_;
    std::vector<const DisplayObject*> missing = std::exchange(missing_, {});
    out_ = &plan.parts;
    unfiltered_ = &o;
    unitScale_ = std::hypot(toRaster.a, toRaster.b);
    ++grouped_;
    place(o, toRaster, 1, {}, false);
    --grouped_;
    out_ = out;
    unfiltered_ = wasUnfiltered;
    unitScale_ = unit;
    bool whole = partsHavePixels(plan.parts);
    missing_ = std::move(missing);
    return whole;
}

std::shared_ptr<Raster> Flattener::filteredRaster(const DisplayObject& o, double sx, double sy) {
    double unit = unitScale_;
    return cache_.get(o, signature(o), sx, sy,
                      [&o, unit](double x, double y) { return filteredNow(o, x, y, unit); });
}

std::shared_ptr<Raster> Flattener::filteredNow(const DisplayObject& o, double sx, double sy,
                                               double pixelsPerUnit) {
    auto plain =
        Rasterizer::draw(o.localBounds(), sx, sy, [&](cairo_t* cr) { drawUnfiltered(o, cr); });
    if (!plain) {
        return plain;
    }
    return Rasterizer::filter(*plain, o.filters(), pixelsPerUnit);
}

std::shared_ptr<Raster> Flattener::filteredGroup(const DisplayObject& o, double sx, double sy) {
    std::uint64_t sig = signature(o);
    if (auto r = cache_.group(o, sig, sx, sy)) {
        return r;
    }
    auto shown = cache_.keptGroup(o);
    // Growing (a piece popping in) is likely to go on: room for the next steps.
    double gx = sx, gy = sy;
    if (shown && (sx > shown->scaleX() || sy > shown->scaleY())) {
        gx *= RasterCache::kRescale;
        gy *= RasterCache::kRescale;
    }
    if (shown && compositor_->busy(o)) {
        return shown;
    }
    CompositePlan plan;
    bool planned = planFiltered(o, gx, gy, plan);
    // A part drawn larger than its raster while art is being made again at a new scale is a
    // stand-in: the picture is shown but not kept for good, so that it is made again once the
    // part's raster is in.
    bool standIn = cache_.awaited() > 0 &&
                   std::any_of(plan.parts.ops.begin(), plan.parts.ops.end(), [](const DrawOp& op) {
                       return op.kind == DrawOp::Kind::Quad &&
                              std::hypot(op.matrix.a, op.matrix.b) > RasterCache::kRescale * 1.001;
                   });
    std::uint64_t keptAs = standIn ? ~sig : sig;
    if (planned && shown) {
        compositor_->submit(o, keptAs, std::move(plan));
        return shown;
    }
    if (planned) {
        // The first picture, from the parts' rasters (made ahead with the scene).
        auto r = plan.compose();
        cache_.keepGroup(o, keptAs, gx, gy, r);
        return r;
    }
    auto r = filteredNow(o, gx, gy, unitScale_);
    cache_.keepGroup(o, sig, gx, gy, r);
    return r;
}

std::shared_ptr<Raster> Flattener::groupRaster(const DisplayObject& o, const Matrix& m) {
    // Put together from the cached rasters of its parts at any size, or from its parts
    // rasterised afresh where a part's pixels live only in a GPU texture.
    double limit = compositeLimit_;
    compositeLimit_ = std::numeric_limits<double>::infinity();
    auto r = compositeNow(o, m);
    compositeLimit_ = limit;
    if (r) {
        return r;
    }
    RasterCache inner(64u << 20);
    Flattener f(inner);
    f.compositeLimit_ = std::numeric_limits<double>::infinity();
    f.unitScale_ = unitScale_;
    f.masks_ = masks_;
    return f.compositeNow(o, m);
}

void Flattener::quad(const DisplayObject& o, const std::shared_ptr<Raster>& r, const Matrix& m,
                     double alpha, const ColorTransform& ct, BlendMode blend, bool group) {
    if (!r) {
        return;
    }
    std::shared_ptr<Raster> raster = r;
    bool onlyAlpha = ct.redMul == 1 && ct.greenMul == 1 && ct.blueMul == 1 && ct.redAdd == 0 &&
                     ct.greenAdd == 0 && ct.blueAdd == 0 && ct.alphaAdd == 0;
    if (onlyAlpha) {
        alpha *= ct.alphaMul;
    } else {
        auto tint = [&ct](const Raster& base) { return Rasterizer::tint(base, ct); };
        if (group) {
            r->keepPixels(); // a colour tween tints it again
            raster = cache_.groupTinted(o, r, ct, tint);
        } else {
            raster = cache_.tinted(o, r, ct, tint);
        }
    }
    if (!raster || alpha <= 0) {
        return;
    }
    if (grouped_ > 0) {
        raster->keepPixels(); // the CPU may put the group together from it
        if (!raster->hasPixels()) {
            missing_.push_back(&o);
        }
    }
    Matrix toLocal{1 / raster->scaleX(), 0, 0, 1 / raster->scaleY(), raster->originX(),
                   raster->originY()};
    DrawOp op = DrawOp::quad(raster, m * toLocal, std::min(alpha, 1.0), blend);
    // Unrotated content at its raster's scale snaps to whole pixels: sharp, and cheaper to draw.
    Matrix& q = op.matrix;
    if (std::abs(q.b) < 1e-6 && std::abs(q.c) < 1e-6 && std::abs(q.a - 1) < 1e-3 &&
        std::abs(q.d - 1) < 1e-3) {
        q = {1, 0, 0, 1, std::round(q.tx), std::round(q.ty)};
        op.aligned = true;
    }
    out_->ops.push_back(std::move(op));
}

Rect Flattener::layerArea(const DisplayObject& o, const Matrix& m) const {
    Rect b = m.apply(o.localBounds());
    for (const auto& f : o.filters()) {
        double g = (f.blur + f.distance) * unitScale_;
        b = {b.x - g, b.y - g, b.width + 2 * g, b.height + 2 * g};
    }
    // Whole pixels, a pixel of room for filtering, clipped to the target.
    double l = std::max(0.0, std::floor(b.x) - 1), t = std::max(0.0, std::floor(b.y) - 1);
    double r = std::min<double>(out_->width, std::ceil(b.right()) + 1);
    double btm = std::min<double>(out_->height, std::ceil(b.bottom()) + 1);
    return {l, t, std::max(0.0, r - l), std::max(0.0, btm - t)};
}

bool Flattener::outside(const DisplayObject& o, const Matrix& m, bool withFilters) const {
    Rect b = m.apply(o.localBounds());
    if (b.isEmpty()) {
        return true;
    }
    double grow = 0;
    if (withFilters) {
        for (const auto& f : o.filters()) {
            grow = std::max(grow, (f.blur + f.distance) * unitScale_);
        }
    }
    return b.right() + grow < 0 || b.bottom() + grow < 0 || b.x - grow > out_->width ||
           b.y - grow > out_->height;
}

std::uint64_t Flattener::signature(const DisplayObject& o) {
    std::uint64_t h = mix(0, o.contentRevision());
    if (const auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children()) {
            const DisplayObject& k = *child;
            h = mix(h, reinterpret_cast<std::uintptr_t>(&k));
            h = mix(h, k.revision());
            h = mixD(mixD(mixD(h, k.x()), k.y()), k.alpha());
            h = mix(h, k.visible() ? 1 : 2);
            const ColorTransform& ct = k.colorTransform();
            h = mixD(mixD(mixD(mixD(h, ct.redMul), ct.greenMul), ct.blueMul), ct.alphaMul);
            h = mixD(mixD(mixD(mixD(h, ct.redAdd), ct.greenAdd), ct.blueAdd), ct.alphaAdd);
            h = mix(h, signature(k));
        }
    }
    if (const auto* pic = dynamic_cast<const Picture*>(&o)) {
        h = mix(h, pic->pictureRevision());
    }
    return h;
}

} // namespace reel::render
