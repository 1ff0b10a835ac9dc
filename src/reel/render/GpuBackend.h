#pragma once

#include "reel/BlendMode.h"
#include "reel/Matrix.h"
#include "reel/render/RasterCoverage.h"
#include "reel/render/ShelfPacker.h"

#include <SDL.h>
#include <array>
#include <cstdint>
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
// Software OpenGL pays for every pixel a draw covers, so a quad covers only the octagon around
// its raster's visible pixels, and large rectangles of one opaque colour are filled without a
// texture (and without blending when opaque) where the quad is axis-aligned.
// Small rasters share atlas pages (each with a transparent pixel around it, so bilinear samples
// never reach a neighbour), filled before a frame draws anything, and quads on one texture with
// one blend go out as one draw, joined across draws they do not overlap: with many small items
// the per-draw cost, not the pixels, is what limits a frame.
class GpuBackend {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxPackedSide = 256; // larger rasters keep a texture of their own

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
    // Makes the raster's texture now, ahead of the frame that draws it (a coming scene's
    // background, made in a frame of the scene before instead of at its first frame).
    void preload(const std::shared_ptr<Raster>& raster);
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
    // the size of the last one's): making a large texture costs software OpenGL more than
    // filling it.
    static constexpr std::size_t kSpareTextures = 2;
    std::size_t spareTextures() const { return spares_.size(); }
    // Atlas pages in use.
    std::size_t pages() const;

private:
    struct Texture {
        std::weak_ptr<Raster> raster;
        SDL_Texture* texture = nullptr;
        std::uint64_t used = 0;
        bool nearest = false;
        RasterCoverage coverage;
        int page = -1; // index into pages_, or -1 for a texture of its own
        ShelfPacker::Slot slot;
        double ox = 0, oy = 0, tw = 1, th = 1; // raster pixel (x, y) is texel (ox + x, oy + y)
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        bool nearest = false;
        ShelfPacker packer;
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
    bool own(Texture& t, const Raster& raster, bool nearest);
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
    };
    std::vector<Spare> spares_; // the most recently freed last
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
    std::vector<SDL_Vertex> vertices_, fills_;
    std::vector<int> indices_, fillIndices_;
    std::vector<std::uint32_t> staging_;
    int layerW_ = 0, layerH_ = 0;
    std::uint64_t layerUsed_ = 0; // frame a layer was last drawn on
    bool keepOnce_ = false;
    std::uint64_t frame_ = 0;
    std::uint32_t clearedTo_ = 0;
};

} // namespace reel::render
