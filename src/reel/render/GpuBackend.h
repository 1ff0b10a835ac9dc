#pragma once

#include "reel/BlendMode.h"
#include "reel/Matrix.h"
#include "reel/render/RasterCoverage.h"
#include "reel/render/ShelfPacker.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace reel::render {

class DrawList;
class Raster;

// Draws a draw list with SDL2's renderer (OpenGL or OpenGL ES 2): each raster becomes a texture
// (kept while its raster lives and is drawn), each quad two textured triangles. Rasters are
// premultiplied, so every blend is a custom one: over is (1, 1 - srcA), erase (0, 1 - srcA),
// and a mask layer is multiplied into its content layer with (0, srcA). Layers are render
// target textures the size of the list, of which only each layer's area is used.
// A quad covers only the rectangle around its raster's visible pixels (the octagon around
// them where its corners spare many pixels): the driver's share of the frame on the calling
// thread grows with the triangles drawn. The frame is cleared to the colour of the largest
// one-colour rectangle of a scene's background, which is then left out of its quad.
// Small rasters share atlas pages (each with a transparent pixel around it, so bilinear samples
// never reach a neighbour), filled before a frame draws anything, and quads on one texture with
// one blend go out as one draw, joined across draws they do not overlap: with many small items
// the per-draw cost, not the pixels, is what limits a frame.
class GpuBackend {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxPackedSide = 256; // larger rasters keep a texture of their own
    // A quad is drawn as the rectangle around its raster's visible pixels, or as the octagon
    // around them where that spares more than this many target pixels.
    static constexpr double kOctagonSaves = 128.0 * 128.0;

public:
    explicit GpuBackend(SDL_Renderer* renderer);
    ~GpuBackend();
    GpuBackend(const GpuBackend&) = delete;
    GpuBackend& operator=(const GpuBackend&) = delete;

    // False when the renderer lacks what the backend needs (custom blend modes, targets).
    bool usable() const { return usable_; }
    // Keeps each large raster once: its CPU pixels go as soon as its texture of its own holds
    // them (on software OpenGL a texture is process memory too). That texture then stays while
    // the raster lives and serves both kinds of sampling. Off by default: the pictures of the
    // CPU backend need the pixels of the rasters they draw.
    void keepRastersOnce(bool on) { keepOnce_ = on; }
    // Where the rasters' cache lives on another thread than the drawing, the pixels are not
    // dropped here: takePixelDrops() gives the rasters whose textures now hold them, for that
    // thread to drop unless it has come to need them meanwhile. Their textures stay while they
    // live, and their pixels are never read here again.
    void deferPixelDrops(bool on) { deferDrops_ = on; }
    std::vector<std::weak_ptr<Raster>> takePixelDrops();
    // Queues the raster's texture to be made ahead of the frame that draws it (a coming scene's
    // background, made in frames of the scene before instead of at its first frame), by
    // makeAhead(). The raster keeps its pixels until a frame draws it (a group put together by
    // the CPU may need them).
    void preload(const std::shared_ptr<Raster>& raster);
    // Spends about `ms` of this frame on the queued textures: each is a spare of its size when
    // there is one, or else, once queued for kCreateAfterFrames (by when the scene before has
    // freed its textures), a new texture, at most one a frame (one call, about 0.5 ms a MiB on
    // software OpenGL); then filled a band of rows at a time, as many as the time left is
    // estimated to take. A raster queued for kPatienceFrames gets at least kLateMs a frame (a
    // busy scene has no frames with time to spare). A frame that draws a texture not yet whole
    // fills the rest first.
    void makeAhead(double ms);
    static constexpr std::uint64_t kCreateAfterFrames = 60;
    static constexpr std::uint64_t kPatienceFrames = 300;
    static constexpr double kLateMs = 0.3;
    // Rasters queued whose textures are not whole yet.
    std::size_t aheadQueued() const { return ahead_.size(); }
    // Draws onto the renderer's current target.
    void draw(const DrawList& list);
    // Draws a whole frame onto the renderer's current target: clears it to `backgroundRgb` and
    // draws the list. When the list starts with an opaque quad whose one-colour rectangles
    // cover the whole target (a scene's background), the clear takes the colour of the largest
    // of them and that rectangle is not drawn again: software OpenGL pays about twenty times
    // more for filling the target than for clearing it.
    void drawFrame(const DrawList& list, std::uint32_t backgroundRgb);
    // The colour the last frame was cleared to (RGB).
    std::uint32_t clearedTo() const { return clearedTo_; }
    std::size_t textures() const { return textures_.size(); }
    // Freed textures of their own kept for a raster of the same size (a scene's background is
    // the size of the last one's; a scene has up to three): making a large texture costs
    // software OpenGL more than filling it. A spare unused for kIdleFrames goes.
    static constexpr std::size_t kSpareTextures = 4;
    // Smaller textures are not kept: they cost little to make again.
    static constexpr double kSpareMinBytes = 1 << 20;
    // Frames an empty atlas page or a spare texture is kept for the next rasters (a scene's
    // pieces go as the next scene's come, and a group's changing picture takes the texture of
    // the one before): a second. Making one again costs the drawing, not the game's frame, so
    // memory that waits longer for a piece to come back is not worth keeping.
    static constexpr std::uint64_t kIdleFrames = 30;
    std::size_t spareTextures() const { return spares_.size(); }
    std::size_t spareBytes() const;
    // Atlas pages in use, and the bytes of their textures. A page is as tall as its shelves
    // need, in steps of a quarter of its side: it grows as rasters fill it.
    std::size_t pages() const;
    std::size_t pageBytes() const;

private:
    struct Texture {
        std::weak_ptr<Raster> raster;
        SDL_Texture* texture = nullptr;
        std::uint64_t used = 0;
        bool nearest = false;
        // Made ahead of the frame that draws it: kept while its raster lives, undrawn.
        bool ahead = false;
        int filled = 0; // rows of a texture of its own filled so far (made ahead a band a time)
        RasterCoverage coverage;
        int page = -1; // index into pages_, or -1 for a texture of its own
        ShelfPacker::Slot slot;
        double ox = 0, oy = 0, tw = 1, th = 1; // raster pixel (x, y) is texel (ox + x, oy + y)
        bool pixelsGo = false;                 // its raster's pixels dropped, or asked to be
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        bool nearest = false;
        ShelfPacker packer;           // the whole side by side; only `rows` of it have a texture
        std::uint64_t emptySince = 0; // frame it was last seen empty, 0 while in use
        int rows = 0;
    };
    // An axis-aligned quad's extent on the target and the whole target pixels it fills with
    // one colour.
    struct Box {
        double x0, y0, x1, y1;
        SDL_Color c;
    };
    struct Cut {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::vector<Box> solids;
    };
    static constexpr int kNone = -1;

    // `ahead`: made before any frame draws it, so the raster keeps its pixels until one does
    // (a group put together by the CPU may still need them).
    Texture* texture(const std::shared_ptr<Raster>& raster, bool nearest, bool ahead = false);
    // Makes every raster of the list a texture before anything is drawn: a page written while
    // draws that sample it are pending makes the driver finish them first.
    void upload(const DrawList& list);
    bool place(Texture& t, const Raster& raster, bool nearest);
    // Makes the page's texture tall enough for `rows`, copying what it holds into the taller
    // one; false when it cannot (a raster on it has no pixels left to copy).
    bool grow(std::size_t index, int rows);
    bool fillSlot(SDL_Texture* texture, const ShelfPacker::Slot& slot, const Raster& raster);
    // A texture of its own for the raster, filled when `fill` (otherwise `t.filled` is 0).
    bool own(Texture& t, const Raster& raster, bool nearest, bool fill = true);
    // Fills up to `rows` more rows of a texture of its own from its raster's pixels.
    void fillRows(Texture& t, const Raster& raster, int rows);
    bool hasSpare(int w, int h) const;
    // The raster's pixels are there and are not to go (see deferPixelDrops).
    bool pixelsLeft(const std::shared_ptr<Raster>& raster) const;
    // The raster is kept only in `t` from now on.
    void letPixelsGo(Texture& t, const std::shared_ptr<Raster>& raster);
    void release(Texture& t);
    // Queues triangles drawn with `texture` (none: untextured) and `blend`. They join the
    // latest pending draw of that texture and blend unless something queued after it overlaps
    // them: draws that share no pixel can go in either order, so the picture stays the same.
    void submit(SDL_Texture* texture, SDL_BlendMode blend, const std::vector<SDL_Vertex>& v,
                const std::vector<int>& i);
    // Draws everything queued, in order.
    void flush();
    SDL_Texture* layer(std::size_t index, int w, int h);
    void drawOps(const DrawList& list, int clearedSolid);
    // `clip`: drawn only inside that quadrilateral of the target.
    void quad(const Texture& t, const Matrix& m, double alpha, bool erase, int clearedSolid,
              const std::array<Point, 4>* clip = nullptr);
    static bool cut(const Texture& t, const Matrix& m, double alpha, Cut& out);
    void pieces(const Texture& t, const Matrix& m, double alpha, bool erase, int clearedSolid);
    void composite(SDL_Texture* t, const SDL_Rect& area, double alpha, SDL_BlendMode mode);
    void sweep();

    SDL_Renderer* renderer_;
    bool usable_ = true;
    SDL_BlendMode over_, erase_, maskIn_;
    // Keyed by raster and sampling kind: a raster shown both pixel-aligned and transformed (a
    // piece shared by several objects) keeps one texture per kind rather than moving between
    // them within a frame.
    static std::uintptr_t key(const Raster* r, bool nearest) {
        return reinterpret_cast<std::uintptr_t>(r) | (nearest ? 1u : 0u);
    }
    std::unordered_map<std::uintptr_t, Texture> textures_;
    struct Spare {
        SDL_Texture* texture;
        int w, h;
        std::uint64_t freed; // frame
    };
    struct Ahead {
        std::weak_ptr<Raster> raster;
        std::uint64_t queued; // frame
    };
    std::deque<Ahead> ahead_;
    double fillMsPerByte_ = 1.0 / (4 << 20); // estimate, from the fills so far
    std::vector<Spare> spares_;              // the most recently freed last
    std::vector<SDL_Texture*> layers_;
    std::vector<Page> pages_;
    int pageSide_ = kPageSide;
    struct Area {
        float x0, y0, x1, y1;
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Area> areas; // of each piece joined
    };
    std::vector<Batch> batches_; // pending, in drawing order; only the first `pending_` in use
    std::size_t pending_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint32_t> staging_;
    int layerW_ = 0, layerH_ = 0;
    std::uint64_t layerUsed_ = 0; // frame a layer was last drawn on
    bool keepOnce_ = false;
    bool deferDrops_ = false;
    std::vector<std::weak_ptr<Raster>> drops_;
    std::uint64_t frame_ = 0;
    std::uint32_t clearedTo_ = 0;
};

} // namespace reel::render
