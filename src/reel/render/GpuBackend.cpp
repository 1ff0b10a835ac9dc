/*
 * Draws a DrawList through an SDL_Renderer, turning rasters into textures, quads into batched
 * triangles and layers into render targets. A raster gets a slot on a shared atlas page when it is
 * small, or else a texture of its own. drawFrame and draw first make the textures of the whole
 * list, then drawOps walks the list: quads pass through quad or pieces into submit, and flush
 * sends the gathered batches to the current target. Batches hold bare texture pointers, so code
 * that rewrites, resamples or destroys a texture must flush the draws waiting on it first. Between
 * frames makeAhead fills queued rasters within a time budget, and sweep drops what has lain
 * unused, with age counted in drawOps calls.
 */
#include "reel/render/GpuBackend.h"

#include "platform/Log.h"
#include "reel/render/DrawList.h"
#include "reel/render/Raster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace reel::render {

namespace {

// The check runs in sweep, on each tenth frame, so the texture really goes 61 to 70 frames after
// its last use: one last used in frame 9 goes at frame 70, one last used in frame 10 at frame 80.
// Idle layers follow the same limit.
constexpr std::uint64_t kKeepFrames = 60; // an undrawn texture goes after this many frames
constexpr int kMinBandRows = 16;          // the thinnest band made ahead

// Rounds to the nearest step and clamps, so 0.5 gives 128 (from 127.5) and 1.2 gives 255 instead
// of wrapping round.
Uint8 byte(double v) {
    return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0L, 255L));
}

// Shoelace sum: the cross products of neighbouring corners add up to twice the signed area, and
// the absolute value makes the winding irrelevant. For (0,0), (2,0), (2,3), (0,3) the terms are 0,
// 6, 6, 0, giving 12 / 2 = 6. An empty polygon gives 0.
double area(const std::vector<Point>& polygon) {
    double a = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point &p = polygon[i], &q = polygon[(i + 1) % polygon.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) / 2;
}

} // namespace

// Nothing is thrown when the renderer falls short: usable_ turns false, and drawFrame, draw and
// preload then return without doing anything.
GpuBackend::GpuBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    // Colours are premultiplied by alpha, so the source factor is ONE; a source-alpha factor would
    // multiply by alpha a second time and darken soft edges.
    over_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Erasing adds no colour: it scales what the target holds by one minus the source's alpha, so
    // a source alpha of 255 leaves transparent pixels and 0 leaves them as they were.
    erase_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The opposite of erasing: the target's colour and alpha are scaled by the source's alpha,
    // which keeps content where the mask is opaque.
    maskIn_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                         SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                         SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_RendererInfo info;
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
        usable_ = false;
        platform::Log::line("[render] the GPU renderer has no render targets");
        return;
    }
    // A reported size of 0 means the driver names no limit, so it must not shrink the pages to
    // nothing.
    for (int side : {info.max_texture_width, info.max_texture_height}) {
        if (side > 0) {
            pageSide_ = std::min(pageSide_, side);
        }
    }
    // Composed blend modes can be refused by a driver, and that shows when one is set on a
    // texture. A throwaway 1x1 texture asks here, before any frame depends on the answer.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr || SDL_SetTextureBlendMode(probe, erase_) != 0 ||
        SDL_SetTextureBlendMode(probe, maskIn_) != 0) {
        usable_ = false;
        platform::Log::line("[render] the GPU renderer (", info.name, ") lacks custom blend modes");
    }
    if (probe != nullptr) {
        SDL_DestroyTexture(probe);
    }
}

// Entries on a page share the page's texture, so they are skipped here and the page destroys it
// once; destroying it for each entry would free it many times over.
GpuBackend::~GpuBackend() {
    for (auto& [key, t] : textures_) {
        if (t.page < 0) {
            SDL_DestroyTexture(t.texture);
        }
    }
    for (auto& p : pages_) {
        if (p.texture != nullptr) {
            SDL_DestroyTexture(p.texture);
        }
    }
    for (auto* l : layers_) {
        SDL_DestroyTexture(l);
    }
    for (auto& sp : spares_) {
        SDL_DestroyTexture(sp.texture);
    }
}

// Entries are found by the raster's address and the kind of sampling. An address can be used again
// after a raster dies, so a hit counts only when the entry's weak pointer still locks to this very
// raster. A hit refreshes `used`, which holds off sweep. Null means no texture could be had, and
// drawOps then skips the quad. With `ahead`, a partly filled texture may be returned and its
// pixels are kept.
GpuBackend::Texture* GpuBackend::texture(const std::shared_ptr<Raster>& raster, bool nearest,
                                         bool ahead) {
    auto it = textures_.find(key(raster.get(), nearest));
    if (it != textures_.end()) {
        Texture& t = it->second;
        if (t.raster.lock() == raster) {
            t.used = frame_;
            if (!ahead) {
                if (t.filled < raster->height()) {
                    fillRows(t, *raster, raster->height()); // drawn before it was whole
                }
                t.ahead = false;
                // Only a texture of its own can replace the raster's pixels. A place on a page
                // cannot, because grow copies the page's rasters from their pixels again.
                if (keepOnce_ && t.page < 0 && !t.pixelsGo && raster->hasPixels() &&
                    !raster->keepsPixels()) {
                    letPixelsGo(t, raster); // made ahead; now a frame draws it
                }
            }
            return &t;
        }
        // Same address but another raster: the old one has died. Its texture goes back for reuse,
        // and the entry must go before a new one is stored under the same key.
        release(t);
        textures_.erase(it);
    }
    bool pixels = pixelsLeft(raster);
    if (!pixels || (keepOnce_ && !ahead && !raster->keepsPixels())) {
        // Kept only in its texture of its own, made for the other kind of sampling (or made
        // ahead so, its pixels left until now). Linear sampling at texel centres reads what
        // nearest reads, so a linear texture serves both.
        auto other = textures_.find(key(raster.get(), !nearest));
        bool serves = other != textures_.end() && other->second.page < 0 &&
                      other->second.raster.lock() == raster;
        if (!serves && !pixels) {
            return nullptr;
        }
        if (serves) {
            Texture& t = other->second;
            if (t.filled < raster->height()) {
                fillRows(t, *raster, raster->height()); // drawn before it was whole
            }
            // Sampling belongs to the texture, not to a draw, so quads already waiting are drawn
            // as nearest before the switch. The entry stays under its nearest key, so a later
            // linear request misses its own key and comes through here again.
            if (!nearest && t.nearest) {
                flush();
                SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
                t.nearest = false;
            }
            t.used = frame_;
            t.ahead = false;
            if (!t.pixelsGo) {
                letPixelsGo(t, raster);
            }
            return &t;
        }
    }
    Texture t{raster, nullptr, frame_, nearest, ahead, 0, RasterCoverage(*raster),
              -1,     {},      0,      0,       1,     1};
    // A page is tried first; rasters too large for one, or that no page can take, get a texture of
    // their own. Null is returned only when both ways fail.
    if (!place(t, *raster, nearest) && !own(t, *raster, nearest)) {
        return nullptr;
    }
    if (keepOnce_ && t.page < 0 && !ahead && !raster->keepsPixels()) {
        letPixelsGo(t, raster);
    }
    auto [entry, added] = textures_.insert_or_assign(key(raster.get(), nearest), std::move(t));
    return &entry->second;
}

// A raster may still hold its pixels although their drop has been decided, because deferred drops
// are carried out later by whoever calls takePixelDrops. Such pixels count as gone already. Both
// sampling keys are checked, since either entry may have made the decision.
bool GpuBackend::pixelsLeft(const std::shared_ptr<Raster>& raster) const {
    if (!raster->hasPixels()) {
        return false;
    }
    for (bool nearest : {false, true}) {
        auto it = textures_.find(key(raster.get(), nearest));
        if (it != textures_.end() && it->second.pixelsGo && it->second.raster.lock() == raster) {
            return false;
        }
    }
    return true;
}

// Marks the entry before anything is dropped, so pixelsLeft answers the same whether the drop
// happens now or later. The texture must be filled whole by this point, as the rows cannot be read
// again afterwards.
void GpuBackend::letPixelsGo(Texture& t, const std::shared_ptr<Raster>& raster) {
    t.pixelsGo = true;
    if (deferDrops_) {
        drops_.push_back(raster);
    } else {
        raster->dropPixels();
    }
}

// Hands over the list and leaves an empty one, so each deferred drop is given out once. The
// pointers are weak: a raster that dies while waiting is not kept alive for its drop.
std::vector<std::weak_ptr<Raster>> GpuBackend::takePixelDrops() {
    return std::exchange(drops_, {});
}

// Tries three sources in order of cost: a page of the right sampling with room, then an empty page
// that can change its sampling, then a new page. On false `t` is untouched, so texture can go on
// to own with it.
bool GpuBackend::place(Texture& t, const Raster& raster, bool nearest) {
    int w = raster.width(), h = raster.height();
    // One transparent texel all round: bilinear samples at the edge never reach a neighbour.
    int sw = w + 2, sh = h + 2;
    // The border counts towards the page's side but not towards the packing limit: a 30x20 raster
    // needs a 32x22 slot.
    if (w > kMaxPackedSide || h > kMaxPackedSide || sw > pageSide_ || sh > pageSide_) {
        return false;
    }
    std::optional<ShelfPacker::Slot> slot;
    std::size_t index = 0;
    for (; index < pages_.size(); ++index) {
        Page& p = pages_[index];
        // The packer works on the full page side while the texture may be shorter, so a slot can
        // lie below the rows that exist. If the page cannot grow to hold it, the slot is given
        // back and the next page is tried.
        if (p.texture != nullptr && p.nearest == nearest && (slot = p.packer.insert(sw, sh))) {
            if (slot->y + sh <= p.rows || grow(index, slot->y + sh)) {
                break;
            }
            p.packer.release(*slot);
            slot.reset();
        }
    }
    if (!slot) {
        // An empty page of the other sampling kind changes kind rather than a new one being
        // made (about 2 ms on software OpenGL).
        for (index = 0; index < pages_.size(); ++index) {
            Page& p = pages_[index];
            // No draw can be waiting on an empty page, because release flushes a page's batches
            // before it frees a slot. That is why the sampling can change here without a flush.
            if (p.texture != nullptr && p.packer.empty() && (slot = p.packer.insert(sw, sh))) {
                SDL_SetTextureScaleMode(p.texture,
                                        nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                p.nearest = nearest;
                if (slot->y + sh <= p.rows || grow(index, slot->y + sh)) {
                    break;
                }
                p.packer.release(*slot);
                slot.reset();
            }
        }
    }
    if (!slot) {
        index = 0;
        // Entries remember their page by index, so pages are never removed from the vector. sweep
        // leaves a page with a null texture instead, and its index is used again here.
        while (index < pages_.size() && pages_[index].texture != nullptr) {
            ++index;
        }
        Page fresh{nullptr, nearest, ShelfPacker(pageSide_, pageSide_), 0, 0};
        if (index == pages_.size()) {
            pages_.push_back(std::move(fresh));
        } else {
            pages_[index] = std::move(fresh);
        }
        // A fresh packer has room for this slot because both sides were checked against pageSide_
        // above. If grow fails, the page stays without a texture and the next search for a free
        // index replaces it whole.
        slot = pages_[index].packer.insert(sw, sh);
        if (!grow(index, slot->y + sh)) {
            return false;
        }
    }
    Page& page = pages_[index];
    flush(); // pending draws may sample the space being written
    if (!fillSlot(page.texture, *slot, raster)) {
        platform::Log::line("[render] cannot fill an atlas page: ", SDL_GetError());
        page.packer.release(*slot);
        return false;
    }
    t.texture = page.texture;
    t.page = static_cast<int>(index);
    t.slot = *slot;
    // Texels are counted from the raster's own corner, inside the transparent border: a slot at x
    // = 34 gives ox = 35. The page's size is kept with them to turn texels into texture
    // coordinates, and grow must update it.
    t.ox = slot->x + 1;
    t.oy = slot->y + 1;
    t.tw = pageSide_;
    t.th = page.rows;
    t.nearest = nearest;
    t.filled = h;
    return true;
}

// Writes the whole slot, border included, from a zeroed buffer. Copying just the raster's rows
// would leave the edge texels of whatever held the slot before, and bilinear sampling would pick
// them up.
bool GpuBackend::fillSlot(SDL_Texture* texture, const ShelfPacker::Slot& slot,
                          const Raster& raster) {
    int w = raster.width(), h = raster.height();
    staging_.assign(static_cast<std::size_t>(slot.w) * slot.h, 0);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&staging_[static_cast<std::size_t>(y + 1) * slot.w + 1],
                    raster.data() + static_cast<std::size_t>(y) * raster.stride(),
                    static_cast<std::size_t>(w) * 4);
    }
    SDL_Rect area{slot.x, slot.y, slot.w, slot.h};
    return SDL_UpdateTexture(texture, &area, staging_.data(), slot.w * 4) == 0;
}

// Also makes a new page's first texture. Heights go up in quarters of the page side: with a side
// of 2048 the step is 512, so a need for 600 rows gives 1024. The new texture is filled completely
// before the page or its entries change, so a failure leaves the page as it was.
bool GpuBackend::grow(std::size_t index, int rows) {
    Page& page = pages_[index];
    const int step = std::max(1, pageSide_ / 4);
    rows = std::min(pageSide_, (rows + step - 1) / step * step);
    // Its rasters are copied from their pixels, which small rasters keep; a place whose raster
    // has gone is left transparent (nothing draws from it again).
    std::vector<std::pair<Texture*, std::shared_ptr<Raster>>> held;
    // Holding shared pointers keeps each raster alive from this check to the copy below. The
    // raster now being placed is not in textures_ yet, so its slot is not copied here; place fills
    // it afterwards.
    for (auto& [k, t] : textures_) {
        if (t.page == static_cast<int>(index)) {
            auto raster = t.raster.lock();
            if (raster && !raster->hasPixels()) {
                return false;
            }
            held.emplace_back(&t, std::move(raster));
        }
    }
    SDL_Texture* taller = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, pageSide_, rows);
    if (taller == nullptr) {
        platform::Log::line("[render] cannot make an atlas page: ", SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(taller, page.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    flush(); // pending draws may sample the page being replaced
    for (auto& [t, raster] : held) {
        if (raster && !fillSlot(taller, t->slot, *raster)) {
            platform::Log::line("[render] cannot fill an atlas page: ", SDL_GetError());
            SDL_DestroyTexture(taller);
            return false;
        }
    }
    // Texture coordinates are divided by the page's height, so each entry must learn the new one
    // together with the new texture, or its quads would sample the wrong rows.
    for (auto& [t, raster] : held) {
        t->texture = taller;
        t->th = rows;
    }
    if (page.texture != nullptr) {
        SDL_DestroyTexture(page.texture);
    }
    page.texture = taller;
    page.rows = rows;
    return true;
}

bool GpuBackend::hasSpare(int w, int h) const {
    return std::any_of(spares_.begin(), spares_.end(),
                       [&](const Spare& sp) { return sp.w == w && sp.h == h; });
}

// Looks for memory in order: a spare of exactly this size, the texture of a raster that has died,
// then a new texture. With `fill` false the contents are left undefined and `filled` stays 0, so
// the caller must bring the rows in through fillRows before a draw.
bool GpuBackend::own(Texture& t, const Raster& raster, bool nearest, bool fill) {
    SDL_Texture* tex = nullptr;
    auto fits = [&](const Spare& sp) { return sp.w == raster.width() && sp.h == raster.height(); };
    // A raster gone since the last sweep leaves its texture to one of its size at once (a
    // changing group's new picture takes the texture of the one it replaces).
    auto gone = std::find_if(textures_.begin(), textures_.end(), [&](const auto& kv) {
        const Texture& g = kv.second;
        return g.page < 0 && g.texture != nullptr && g.raster.expired() && g.tw == raster.width() &&
               g.th == raster.height();
    });
    // Searched from the back, where release puts the newest, so the texture freed last is taken
    // first and the older ones are left to go idle.
    auto spare = std::find_if(spares_.rbegin(), spares_.rend(), fits);
    if (spare != spares_.rend()) {
        tex = spare->texture;
        // A reverse iterator's base points one element further on, so stepping once before taking
        // it names the spare itself.
        spares_.erase(std::next(spare).base());
    } else if (gone != textures_.end()) {
        tex = gone->second.texture;
        // Spares were flushed when they were released, but this texture comes straight from a live
        // entry. Draws waiting on it need the old picture, so they go out before it is
        // overwritten.
        if (std::any_of(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(pending_),
                        [&](const Batch& b) { return b.texture == tex; })) {
            flush();
        }
        textures_.erase(gone);
    } else {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                raster.width(), raster.height());
    }
    if (tex == nullptr) {
        platform::Log::line("[render] cannot make a ", raster.width(), "x", raster.height(),
                            " texture: ", SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(tex, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    t.texture = tex;
    t.page = -1;
    t.ox = t.oy = 0;
    t.tw = raster.width();
    t.th = raster.height();
    t.nearest = nearest;
    t.filled = 0;
    if (fill) {
        fillRows(t, raster, raster.height());
    }
    return true;
}

// `rows` is how many more rows to add, cut to what is left, so callers pass the full height to
// mean the rest. With height 100 and 60 filled, asking for 100 uploads rows 60 to 99. Without
// pixels nothing is uploaded and `filled` stays.
void GpuBackend::fillRows(Texture& t, const Raster& raster, int rows) {
    if (t.page >= 0) {
        t.filled = raster.height(); // pages are filled whole when placed
        return;
    }
    rows = std::min(rows, raster.height() - t.filled);
    if (rows <= 0 || !raster.hasPixels()) {
        return;
    }
    auto start = std::chrono::steady_clock::now();
    SDL_Rect band{0, t.filled, raster.width(), rows};
    SDL_UpdateTexture(t.texture, &band,
                      raster.data() + static_cast<std::size_t>(t.filled) * raster.stride(),
                      raster.stride());
    t.filled += rows;
    double bytes = static_cast<double>(rows) * raster.stride();
    // Small bands leave the estimate alone: the fixed cost of a call would weigh too much in a
    // cost per byte.
    if (bytes >= 64 * 1024) {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // One slow band (the driver waiting for a frame that drew the texture) moves the
        // estimate by at most a factor of two.
        double sample = std::min(ms / bytes, 5 * fillMsPerByte_);
        // At the cap of five times the old estimate this gives 0.75 + 0.25 * 5 = 2 times the old
        // value; an instant band lowers it to no less than 0.75 of it. makeAhead sizes its bands
        // by the result.
        fillMsPerByte_ = 0.75 * fillMsPerByte_ + 0.25 * sample;
    }
}

// Gives an entry's memory back: a small own texture is destroyed, a larger one becomes a spare,
// and a place on a page returns to the packer. The entry is left without a texture, so a second
// call does nothing; erasing it from textures_ is up to the caller.
void GpuBackend::release(Texture& t) {
    if (t.texture == nullptr) {
        return;
    }
    if (std::any_of(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(pending_),
                    [&](const Batch& b) { return b.texture == t.texture; })) {
        flush();
    }
    if (t.page < 0 && t.tw * t.th * 4 < kSpareMinBytes) {
        SDL_DestroyTexture(t.texture); // cheap to make again
    } else if (t.page < 0) {
        // Spares are appended as they are freed, so the front one is the oldest and makes room
        // when the list is full.
        if (spares_.size() == kSpareTextures) {
            SDL_DestroyTexture(spares_.front().texture);
            spares_.erase(spares_.begin());
        }
        spares_.push_back({t.texture, static_cast<int>(t.tw), static_cast<int>(t.th), frame_});
    } else {
        pages_[static_cast<std::size_t>(t.page)].packer.release(t.slot);
    }
    t.texture = nullptr;
    t.page = -1;
}

std::size_t GpuBackend::spareBytes() const {
    std::size_t bytes = 0;
    for (const Spare& sp : spares_) {
        bytes += static_cast<std::size_t>(sp.w) * sp.h * 4;
    }
    return bytes;
}

std::size_t GpuBackend::pageBytes() const {
    std::size_t bytes = 0;
    for (const Page& p : pages_) {
        // Counts the rows that exist, not the full side: a page of side 2048 grown to 1024 rows is
        // 8 MiB.
        bytes += p.texture != nullptr ? static_cast<std::size_t>(pageSide_) * p.rows * 4 : 0;
    }
    return bytes;
}

std::size_t GpuBackend::pages() const {
    return static_cast<std::size_t>(std::count_if(
        pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != nullptr; }));
}

// Adds triangles to a batch instead of drawing them, so quads that share a texture and blend mode
// cost one call. Nothing reaches the target until flush.
void GpuBackend::submit(SDL_Texture* texture, SDL_BlendMode blend, const std::vector<SDL_Vertex>& v,
                        const std::vector<int>& i) {
    if (i.empty()) {
        return;
    }
    // The pixels the triangles can touch lie within their vertices' box; half a pixel of room.
    Area area{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (const SDL_Vertex& p : v) {
        area.x0 = std::min(area.x0, p.position.x);
        area.y0 = std::min(area.y0, p.position.y);
        area.x1 = std::max(area.x1, p.position.x);
        area.y1 = std::max(area.y1, p.position.y);
    }
    area = {area.x0 - 0.5f, area.y0 - 0.5f, area.x1 + 0.5f, area.y1 + 0.5f};
    auto overlaps = [&](const Batch& b) {
        return std::any_of(b.areas.begin(), b.areas.end(), [&](const Area& o) {
            return area.x0 < o.x1 && o.x0 < area.x1 && area.y0 < o.y1 && o.y0 < area.y1;
        });
    };
    Batch* into = nullptr;
    // Searches back from the newest batch for one with the same texture and blend. Joining it
    // moves this draw ahead of the batches after it, which changes nothing unless one of them
    // overlaps. With batches A, B and a new quad for A, the quad joins A if it is clear of B, and
    // otherwise starts a third batch. Overlap within the matching batch is harmless, since its
    // triangles keep their order.
    for (std::size_t k = pending_; k-- > 0;) {
        Batch& b = batches_[k];
        if (b.texture == texture && b.blend == blend) {
            into = &b;
            break;
        }
        if (overlaps(b)) {
            break; // must be drawn after it
        }
    }
    if (into == nullptr) {
        // Batches past pending_ are finished ones kept for their vectors' memory, so one is reused
        // before the list grows.
        if (pending_ == batches_.size()) {
            batches_.emplace_back();
        }
        into = &batches_[pending_++];
        into->texture = texture;
        into->blend = blend;
        into->vertices.clear();
        into->indices.clear();
        into->areas.clear();
    }
    // Indices count from the quad's own first vertex, so they are moved past the vertices already
    // there: in a batch holding 4, {0, 1, 2} becomes {4, 5, 6}.
    int base = static_cast<int>(into->vertices.size());
    into->vertices.insert(into->vertices.end(), v.begin(), v.end());
    for (int k : i) {
        into->indices.push_back(base + k);
    }
    into->areas.push_back(area);
}

// Draws the waiting batches in order onto whatever target is set now, so it has to run before the
// target changes.
void GpuBackend::flush() {
    for (std::size_t k = 0; k < pending_; ++k) {
        Batch& b = batches_[k];
        // SDL takes the blend mode from the texture when there is one, and from the renderer's
        // draw state for plain geometry.
        if (b.texture != nullptr) {
            SDL_SetTextureBlendMode(b.texture, b.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, b.blend);
        }
        SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(),
                           static_cast<int>(b.vertices.size()), b.indices.data(),
                           static_cast<int>(b.indices.size()));
    }
    pending_ = 0;
}

// Layers are kept by nesting depth and share the target's size; a new size throws them all away.
// The contents are whatever the last use left, so the caller clears the area it needs.
SDL_Texture* GpuBackend::layer(std::size_t index, int w, int h) {
    if (w != layerW_ || h != layerH_) {
        for (auto* l : layers_) {
            SDL_DestroyTexture(l);
        }
        layers_.clear();
        layerW_ = w;
        layerH_ = h;
    }
    while (layers_.size() <= index) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t == nullptr) {
            platform::Log::line("[render] cannot make a layer: ", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        layers_.push_back(t);
    }
    return layers_[index];
}

namespace {

// The convex polygon `subject` cut to the inside of the convex quadrilateral `clip` (either
// orientation), one edge of it at a time.
std::vector<Point> clipped(std::vector<Point> subject, const std::array<Point, 4>& clip) {
    double area = 0;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const Point &p = clip[i], &q = clip[(i + 1) % clip.size()];
        area += p.x * q.y - q.x * p.y;
    }
    // The sign of the doubled area tells which way the clip winds. Multiplying by it makes `side`
    // zero or positive inside for both windings, as happens when a matrix mirrors the box.
    double sign = area < 0 ? -1 : 1;
    std::vector<Point> next;
    for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const Point &a = clip[i], &b = clip[(i + 1) % clip.size()];
        auto side = [&](const Point& p) {
            return sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
        };
        next.clear();
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const Point &p = subject[j], &q = subject[(j + 1) % subject.size()];
            double sp = side(p), sq = side(q);
            // Corners on the inner side stay, and each subject edge that crosses the clip edge
            // adds its crossing point. Taken in order, these form the convex polygon that the next
            // clip edge cuts.
            if (sp >= 0) {
                next.push_back(p);
            }
            if ((sp >= 0) != (sq >= 0)) {
                // The distances have different signs here, so the divisor is never zero. With sp =
                // 3 and sq = -1, k is 0.75, three quarters of the way from p to q. A corner
                // exactly on the edge may be added twice, which gives the fan a triangle without
                // area.
                double k = sp / (sp - sq);
                next.push_back({p.x + k * (q.x - p.x), p.y + k * (q.y - p.y)});
            }
        }
        subject.swap(next);
    }
    return subject;
}

} // namespace

void GpuBackend::quad(const Texture& t, const Matrix& m, double alpha, bool erase, int clearedSolid,
                      const std::array<Point, 4>* clip) {
    if (t.coverage.empty()) {
        return; // nothing visible: the target stays as it is
    }
    // Leaving out the part that the clear has drawn works on upright, unclipped quads, because the
    // remainder is then made of rectangles.
    if (clip == nullptr && clearedSolid != kNone && m.b == 0 && m.c == 0 &&
        !t.coverage.solids().empty()) {
        pieces(t, m, alpha, erase, clearedSolid);
        return;
    }
    // Bilinear samples reach half a pixel beyond a visible pixel; one pixel of room. The
    // driver's share of a draw grows with its triangles: the rectangle, unless the octagon's
    // corners spare many pixels.
    bool grown = !t.nearest;
    const std::vector<Point>* outline = &t.coverage.box(grown);
    if (outline->size() < 4) {
        return;
    }
    const std::vector<Point>& octagon = t.coverage.outline(grown);
    // The saving is measured in target pixels, by scaling the texel areas with the matrix's
    // determinant: 500 texels saved at scale 2 count as 2000 pixels.
    if (octagon.size() > 4 &&
        (area(*outline) - area(octagon)) * std::abs(m.a * m.d - m.b * m.c) > kOctagonSaves) {
        outline = &octagon;
    }
    Uint8 a = byte(alpha);
    SDL_Color c{a, a, a, a}; // premultiplied: colour and alpha scale together
    vertices_.clear();
    indices_.clear();
    // Takes the point in the raster and its place on the target. The raster's offset is added
    // before dividing by the texture's size, so the same formula serves pages and own textures: on
    // a 2048 wide page with ox = 35, x = 10 samples at 45 / 2048.
    auto vertex = [&](const Point& p, const Point& q) {
        vertices_.push_back(
            {{static_cast<float>(q.x), static_cast<float>(q.y)},
             c,
             {static_cast<float>((t.ox + p.x) / t.tw), static_cast<float>((t.oy + p.y) / t.th)}});
    };
    if (clip != nullptr) {
        // Cut on the target, each corner's texel found back through the quad's matrix.
        std::vector<Point> shape;
        for (const Point& p : *outline) {
            shape.push_back(m.apply(p));
        }
        shape = clipped(std::move(shape), *clip);
        // Fewer than three corners enclose no area: the quad lies outside the clip.
        if (shape.size() < 3) {
            return;
        }
        Matrix back = m.inverted();
        for (const Point& q : shape) {
            vertex(back.apply(q), q);
        }
    } else {
        for (const Point& p : *outline) {
            vertex(p, m.apply(p));
        }
    }
    int corners = static_cast<int>(vertices_.size());
    // A fan: inner edges join the same vertices, so no pixel is drawn twice.
    for (int i = 1; i + 1 < corners; ++i) {
        // This holds because the outline is convex, and stays so after clipping. Four corners give
        // {0,1,2} and {0,2,3}; an octagon gives six triangles.
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    submit(t.texture, erase ? erase_ : over_, vertices_, indices_);
}

// Finds where an upright quad lands on the target and which whole pixels each solid part of its
// raster fills with one colour. drawFrame uses it to pick the clear colour and pieces to cut
// around that solid, so both must see the same list. False means the raster has nothing visible.
bool GpuBackend::cut(const Texture& t, const Matrix& m, double alpha, Cut& out) {
    // Axis-aligned: x' = a x + tx, y' = d y + ty.
    bool linear = !t.nearest;
    const std::vector<Point>& box = t.coverage.box(linear); // corners from the top left, clockwise
    if (box.empty()) {
        return false;
    }
    double rx0 = box[0].x, ry0 = box[0].y, rx1 = box[2].x, ry1 = box[2].y;
    // A negative scale mirrors the quad and swaps its ends, so they are put in order.
    auto span = [](double a, double b) { return std::pair{std::min(a, b), std::max(a, b)}; };
    std::tie(out.x0, out.x1) = span(m.a * rx0 + m.tx, m.a * rx1 + m.tx);
    std::tie(out.y0, out.y1) = span(m.d * ry0 + m.ty, m.d * ry1 + m.ty);

    Uint8 a = byte(alpha);
    out.solids.clear();
    // Samples inside a solid: nearest picks its pixels, bilinear needs half a pixel inside.
    constexpr double kEps = 1e-3;
    double inset = (linear ? 0.5 : 0) + kEps;
    for (const auto& s : t.coverage.solids()) {
        // A solid from 0 to 10 at scale 1 with linear sampling spans 0.501 to 9.499, which holds
        // the centres of pixels 1 to 8, so x0 = 1 and x1 = 9. With nearest sampling the inset is
        // just 0.001 and pixels 0 to 9 all count.
        auto [lx, hx] = span(m.a * (s.x0 + inset) + m.tx, m.a * (s.x1 - inset) + m.tx);
        auto [ly, hy] = span(m.d * (s.y0 + inset) + m.ty, m.d * (s.y1 - inset) + m.ty);
        // Whole pixels whose centres lie inside, kept within the quad.
        double x0 = std::max(std::ceil(lx - 0.5), out.x0),
               x1 = std::min(std::floor(hx - 0.5) + 1, out.x1);
        double y0 = std::max(std::ceil(ly - 0.5), out.y0),
               y1 = std::min(std::floor(hy - 0.5) + 1, out.y1);
        // A solid that holds no pixel centre is left out, so positions in out.solids are not
        // positions in the coverage. clearedSolid counts in this shortened list.
        if (x1 <= x0 || y1 <= y0) {
            continue;
        }
        // Adding 127 before the division rounds to nearest, and a full alpha of 255 returns the
        // colour unchanged. The solid's own alpha byte is not read: it is taken as opaque.
        auto scaled = [&](std::uint32_t v) { return static_cast<Uint8>((v * a + 127) / 255); };
        SDL_Color c{scaled((s.argb >> 16) & 0xFF), scaled((s.argb >> 8) & 0xFF),
                    scaled(s.argb & 0xFF), a};
        out.solids.push_back({x0, y0, x1, y1, c});
    }
    return true;
}

void GpuBackend::pieces(const Texture& t, const Matrix& m, double alpha, bool erase,
                        int clearedSolid) {
    // The quad is cut at whole target pixels around the solid `clearedSolid`, which is already
    // on the target (the frame was cleared to its colour), into textured pieces. The cuts lie
    // between pixel centres, so every pixel is drawn once.
    Cut cutout;
    if (!cut(t, m, alpha, cutout)) {
        return;
    }
    double tx0 = cutout.x0, tx1 = cutout.x1, ty0 = cutout.y0, ty1 = cutout.y1;
    Uint8 a = byte(alpha);
    SDL_Color tc{a, a, a, a};
    vertices_.clear();
    indices_.clear();
    // The matrix run backwards for an upright quad. A zero scale cannot divide here, because the
    // rectangle is then empty and `textured` returns first.
    auto texel = [&](double x, double y) {
        return SDL_FPoint{static_cast<float>(((x - m.tx) / m.a + t.ox) / t.tw),
                          static_cast<float>(((y - m.ty) / m.d + t.oy) / t.th)};
    };
    auto textured = [&](double x0, double y0, double x1, double y1) {
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        int base = static_cast<int>(vertices_.size());
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
            vertices_.push_back({{static_cast<float>(x), static_cast<float>(y)}, tc, texel(x, y)});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // An index that names no solid falls back to the whole rectangle, which paints the same
    // picture with more pixels.
    if (clearedSolid < 0 || clearedSolid >= static_cast<int>(cutout.solids.size())) {
        textured(tx0, ty0, tx1, ty1);
    } else {
        // Above, below, and left and right of it.
        const Box& b = cutout.solids[static_cast<std::size_t>(clearedSolid)];
        // For a quad of 100x50 with the solid at 10..90 by 5..45, the strips are 100x5 above and
        // below and 10x40 on each side: 1800 pixels drawn instead of 5000.
        textured(tx0, ty0, tx1, b.y0);
        textured(tx0, b.y1, tx1, ty1);
        textured(tx0, b.y0, b.x0, b.y1);
        textured(b.x1, b.y0, tx1, b.y1);
    }
    submit(t.texture, erase ? erase_ : over_, vertices_, indices_);
}

// Copies at once, without batching, so waiting quads must be flushed before the call. Layers use
// the target's own coordinates, hence one rectangle for source and destination. Alpha goes into
// the colour too because the layer is premultiplied, and both are reset since the texture serves
// later layers.
void GpuBackend::composite(SDL_Texture* t, const SDL_Rect& area, double alpha, SDL_BlendMode mode) {
    Uint8 a = byte(alpha);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, a, a, a);
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderCopy(renderer_, t, &area, &area);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

namespace {

// Whether the boxes together cover the whole of [0, w] x [0, h].
template <typename Boxes> bool coverAll(const Boxes& boxes, double w, double h) {
    // The box edges cut the area into a grid in which each cell lies wholly inside or outside any
    // one box, so testing its centre is enough. Boxes 0..60 and 60..100 cover a width of 100; if
    // the second starts at 61, the cell centred on 60.5 is bare and the answer is false.
    std::vector<double> xs{0, w}, ys{0, h};
    for (const auto& b : boxes) {
        xs.insert(xs.end(), {std::clamp(b.x0, 0.0, w), std::clamp(b.x1, 0.0, w)});
        ys.insert(ys.end(), {std::clamp(b.y0, 0.0, h), std::clamp(b.y1, 0.0, h)});
    }
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            double cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
            bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) {
                return cx > b.x0 && cx < b.x1 && cy > b.y0 && cy < b.y1;
            });
            if (!inside) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Making textures may need flushes. Done before the list's first draw, these find no batches to
// split, and the calls in drawOps then mostly find their textures ready.
void GpuBackend::upload(const DrawList& list) {
    for (const auto& o : list.ops) {
        if (o.kind == DrawOp::Kind::Quad) {
            texture(o.raster, o.aligned);
        }
    }
}

void GpuBackend::drawFrame(const DrawList& list, std::uint32_t backgroundRgb) {
    if (!usable_) {
        return;
    }
    upload(list);
    SDL_Color clear{static_cast<Uint8>(backgroundRgb >> 16), static_cast<Uint8>(backgroundRgb >> 8),
                    static_cast<Uint8>(backgroundRgb), 255};
    int clearedSolid = kNone;
    // An opaque, upright, unclipped first quad whose solids cover the target hides the background
    // completely. The clear can then take the colour of one solid, and the quad leaves that part
    // out instead of painting those pixels twice.
    const DrawOp* first = list.ops.empty() ? nullptr : &list.ops.front();
    if (first != nullptr && first->kind == DrawOp::Kind::Quad && first->blend != BlendMode::Erase &&
        !first->clipped && first->alpha >= 1 && first->matrix.b == 0 && first->matrix.c == 0) {
        Cut c;
        if (const Texture* t = texture(first->raster, first->aligned);
            t != nullptr && !t->coverage.empty() && cut(*t, first->matrix, 1, c) &&
            coverAll(c.solids, list.width, list.height)) {
            auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
            auto largest =
                std::max_element(c.solids.begin(), c.solids.end(),
                                 [&](const Box& p, const Box& q) { return area(p) < area(q); });
            // The largest solid saves the most pixels. Its index goes along to drawOps, whose
            // first quad runs `cut` again and gets the same list.
            clear = largest->c;
            clearedSolid = static_cast<int>(largest - c.solids.begin());
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    // Packed as red, green, blue from the top: 0x12, 0x34 and 0x56 give 0x123456.
    clearedTo_ = static_cast<std::uint32_t>(clear.r) << 16 | clear.g << 8 | clear.b;
    drawOps(list, clearedSolid);
}

// The queue holds the raster weakly, so waiting here does not keep it alive; makeAhead drops
// entries whose raster has gone.
void GpuBackend::preload(const std::shared_ptr<Raster>& raster) {
    if (usable_ && raster) {
        ahead_.push_back({raster, frame_});
    }
}

// Spends about `ms` on the queue, oldest first: small rasters go onto pages, larger ones get a
// texture that is filled in bands over as many calls as it takes. Progress is kept in `filled`, so
// a frame that needs the raster early just uploads the rest.
void GpuBackend::makeAhead(double ms) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    if (!ahead_.empty() && frame_ - ahead_.front().queued > kPatienceFrames) {
        ms = std::max(ms, kLateMs); // a busy scene: its frames have no time to spare
    }
    auto left = [&] {
        return ms - std::chrono::duration<double, std::milli>(clock::now() - start).count();
    };
    bool made = false; // a new texture: that is this frame's share
    // There is no step in the loop header: finished or dead entries are erased at k, which brings
    // the next one there, and entries that must wait are passed with ++k.
    for (std::size_t k = 0; k < ahead_.size() && left() > 0;) {
        auto raster = ahead_[k].raster.lock();
        // Linear sampling: the texture then serves both kinds once its pixels are dropped.
        auto it = raster ? textures_.find(key(raster.get(), false)) : textures_.end();
        Texture* t =
            it != textures_.end() && it->second.raster.lock() == raster ? &it->second : nullptr;
        if (!raster || (t == nullptr && !pixelsLeft(raster))) {
            ahead_.erase(ahead_.begin() + static_cast<std::ptrdiff_t>(k));
            continue; // gone, or drawn already and kept only as its texture
        }
        if (t == nullptr) {
            if (raster->width() <= kMaxPackedSide && raster->height() <= kMaxPackedSide) {
                texture(raster, false, true); // a place on a page: filled at once, cheaply
                ahead_.erase(ahead_.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            bool spare = hasSpare(raster->width(), raster->height());
            // Without a spare, a new texture is made at most once per call, and not before the
            // raster has waited kCreateAfterFrames.
            if (!spare && (made || frame_ - ahead_[k].queued < kCreateAfterFrames)) {
                ++k; // the scene before may yet free a texture of its size
                continue;
            }
            // An entry found here belongs to a dead raster that had the same address. Releasing it
            // first keeps its texture for reuse instead of losing it when the entry is
            // overwritten.
            if (it != textures_.end()) {
                release(it->second);
                textures_.erase(it);
            }
            Texture fresh{raster, nullptr, frame_, false, true, 0, RasterCoverage(*raster),
                          -1,     {},      0,      0,     1,    1};
            if (!own(fresh, *raster, false, false)) {
                ahead_.erase(ahead_.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            t = &textures_.insert_or_assign(key(raster.get(), false), std::move(fresh))
                     .first->second;
            // A newly created texture is filled from a later call on, while a reused spare goes
            // straight on to filling with the time left.
            if (!spare) {
                made = true;
                ++k;
                continue;
            }
        }
        double time = left();
        if (time <= 0) {
            return;
        }
        // At least a thin band, so that an estimate gone too high is corrected.
        fillRows(
            *t, *raster,
            std::max(kMinBandRows, static_cast<int>(time / (fillMsPerByte_ * raster->stride()))));
        // The band was sized to use up the time left, so the call ends here and the next one
        // continues from this row. For example, 2 ms at 0.000001 ms per byte and a stride of 4096
        // allow 488 rows.
        if (t->filled < raster->height()) {
            return;
        }
        ahead_.erase(ahead_.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// Draws over what the target already holds: nothing is cleared, so no solid may be left out.
void GpuBackend::draw(const DrawList& list) {
    if (usable_) {
        upload(list);
        drawOps(list, kNone);
    }
}

// The one place where frame_ advances, so all ages in this class are counted in lists drawn. The
// stack starts with the target set by the caller, which is restored at the end; each pushed layer
// goes above it.
void GpuBackend::drawOps(const DrawList& list, int clearedSolid) {
    ++frame_;
    SDL_Texture* base = SDL_GetRenderTarget(renderer_);
    struct Level {
        SDL_Texture* texture;
        SDL_Rect area;
    };
    std::vector<Level> stack{{base, {0, 0, list.width, list.height}}};
    auto target = [&](SDL_Texture* t) { SDL_SetRenderTarget(renderer_, t); };
    for (const auto& o : list.ops) {
        // Other operations change the target or copy onto it, so the quads before them must land
        // first.
        if (o.kind != DrawOp::Kind::Quad) {
            flush();
        }
        switch (o.kind) {
        case DrawOp::Kind::Quad:
            // Pixel-aligned quads sample one texel each: nearest is exact and cheaper.
            if (Texture* t = texture(o.raster, o.aligned)) {
                quad(*t, o.matrix, o.alpha, o.blend == BlendMode::Erase, clearedSolid,
                     o.clipped ? &o.clip : nullptr);
            }
            clearedSolid = kNone; // only the first quad can have been drawn by the clear
            break;
        case DrawOp::Kind::PushLayer: {
            // The first layer is index 0 and one nested in it is index 1. Siblings share a
            // texture, which works because each is composited before the next is pushed.
            SDL_Texture* l = layer(stack.size() - 1, list.width, list.height);
            if (l == nullptr) {
                return;
            }
            SDL_Rect area{static_cast<int>(o.area.x), static_cast<int>(o.area.y),
                          static_cast<int>(o.area.width), static_cast<int>(o.area.height)};
            stack.push_back({l, area});
            layerUsed_ = frame_;
            target(l);
            // Only the layer's area is cleared, drawn and composited.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            // A layer's texture still holds its last use, so its area is overwritten with
            // transparent black; with blending on, this fill would change nothing.
            SDL_RenderFillRect(renderer_, &area);
            break;
        }
        case DrawOp::Kind::PopLayer:
            // The bottom entry is the caller's target and is never popped, so a pop without a push
            // is ignored.
            if (stack.size() > 1) {
                Level top = stack.back();
                stack.pop_back();
                target(stack.back().texture);
                composite(top.texture, top.area, o.alpha,
                          o.blend == BlendMode::Erase ? erase_ : over_);
            }
            break;
        case DrawOp::Kind::PopMasked:
            // Needs two layers above the base: the content, pushed first, and its mask on top. The
            // mask scales the content in place, and the result then goes to the level below. Only
            // pixels in the mask's area are scaled, so the list has to give the mask an area that
            // covers the content's.
            if (stack.size() > 2) {
                Level mask = stack.back();
                stack.pop_back();
                Level content = stack.back();
                stack.pop_back();
                target(content.texture);
                composite(mask.texture, mask.area, 1, maskIn_);
                target(stack.back().texture);
                composite(content.texture, content.area, 1, over_);
            }
            break;
        }
    }
    flush();
    // Layers the list left open are drawn down as plain ones, so their content still shows.
    while (stack.size() > 1) {
        Level top = stack.back();
        stack.pop_back();
        target(stack.back().texture);
        composite(top.texture, top.area, 1, over_);
    }
    target(base);
    if (frame_ % 10 == 0) {
        sweep();
    }
}

// Runs after drawOps has flushed, so no batch refers to what is destroyed here.
void GpuBackend::sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A raster kept only in its texture keeps the texture while it lives.
        auto raster = it->second.raster.lock();
        // Entries of dead rasters go at once. A living raster's texture goes when it has not been
        // drawn for a while and can be made again from its pixels, but not while it was made ahead
        // and still awaits its first draw.
        if (!raster || (frame_ - it->second.used > kKeepFrames && !it->second.pixelsGo &&
                        raster->hasPixels() && !it->second.ahead)) {
            release(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (Page& p : pages_) {
        if (p.texture == nullptr || !p.packer.empty()) {
            // Zero means not known to be empty; otherwise it is the frame of the sweep that first
            // found the page empty. A page that gets a raster in between starts its wait afresh.
            p.emptySince = 0;
        } else if (p.emptySince == 0) {
            p.emptySince = frame_;
        } else if (frame_ - p.emptySince > kIdleFrames) {
            SDL_DestroyTexture(p.texture);
            // The page keeps its index, which entries on other pages rely on; place fills the gap
            // later.
            p.texture = nullptr;
            p.emptySince = 0;
            p.rows = 0;
        }
    }
    // The test destroys the texture as it answers, which works because remove_if asks once per
    // element. The survivors keep their order, oldest first, as release expects.
    auto idle = std::remove_if(spares_.begin(), spares_.end(), [&](const Spare& sp) {
        if (frame_ - sp.freed <= kIdleFrames) {
            return false;
        }
        SDL_DestroyTexture(sp.texture);
        return true;
    });
    spares_.erase(idle, spares_.end());
    // Layers are the size of the target: only scenes with masks or erasing keep them.
    if (!layers_.empty() && frame_ - layerUsed_ > kKeepFrames) {
        for (auto* l : layers_) {
            SDL_DestroyTexture(l);
        }
        // The remembered size stays, and layer makes the textures again when a mask or an erasing
        // group next needs them.
        layers_.clear();
    }
}

} // namespace reel::render
