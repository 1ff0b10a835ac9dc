#include "reel/render/GpuBackend.h"

#include "platform/Log.h"
#include "reel/render/DrawList.h"
#include "reel/render/Raster.h"

#include <algorithm>
#include <cmath>

namespace reel::render {

namespace {

constexpr std::uint64_t kKeepFrames = 60; // an undrawn texture goes after this many frames

Uint8 byte(double v) {
    return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0L, 255L));
}

} // namespace

GpuBackend::GpuBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    over_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    erase_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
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

GpuBackend::~GpuBackend() {
    for (auto& [key, t] : textures_) {
        SDL_DestroyTexture(t.texture);
    }
    for (auto* l : layers_) {
        SDL_DestroyTexture(l);
    }
}

GpuBackend::Texture* GpuBackend::texture(const std::shared_ptr<Raster>& raster) {
    auto it = textures_.find(raster.get());
    if (it != textures_.end()) {
        auto held = it->second.raster.lock();
        if (held == raster) {
            it->second.used = frame_;
            return &it->second;
        }
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, raster->width(), raster->height());
    if (t == nullptr) {
        platform::Log::line("[render] cannot make a ", raster->width(), "x", raster->height(),
                            " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, raster->data(), raster->stride());
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Texture& entry = textures_[raster.get()];
    entry = {raster, t, frame_, false};
    return &entry;
}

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

void GpuBackend::quad(SDL_Texture* t, int w, int h, const Matrix& m, double alpha,
                      SDL_BlendMode mode) {
    Uint8 a = byte(alpha);
    SDL_Color c{a, a, a, a}; // premultiplied: colour and alpha scale together
    auto at = [&](double x, double y, float u, float v) {
        Point p = m.apply(Point{x, y});
        return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
    };
    SDL_Vertex v[4] = {at(0, 0, 0, 0), at(w, 0, 1, 0), at(w, h, 1, 1), at(0, h, 0, 1)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6);
}

void GpuBackend::composite(SDL_Texture* t, const SDL_Rect& area, double alpha, SDL_BlendMode mode) {
    Uint8 a = byte(alpha);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, a, a, a);
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderCopy(renderer_, t, &area, &area);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

void GpuBackend::draw(const DrawList& list) {
    if (!usable_) {
        return;
    }
    ++frame_;
    SDL_Texture* base = SDL_GetRenderTarget(renderer_);
    struct Level {
        SDL_Texture* texture;
        SDL_Rect area;
    };
    std::vector<Level> stack{{base, {0, 0, list.width, list.height}}};
    auto target = [&](SDL_Texture* t) { SDL_SetRenderTarget(renderer_, t); };
    for (const auto& o : list.ops) {
        switch (o.kind) {
        case DrawOp::Kind::Quad:
            if (Texture* t = texture(o.raster)) {
                // Pixel-aligned quads sample one texel each: nearest is exact and cheaper.
                if (t->nearest != o.aligned) {
                    t->nearest = o.aligned;
                    SDL_SetTextureScaleMode(t->texture,
                                            o.aligned ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                }
                quad(t->texture, o.raster->width(), o.raster->height(), o.matrix, o.alpha,
                     o.blend == BlendMode::Erase ? erase_ : over_);
            }
            break;
        case DrawOp::Kind::PushLayer: {
            SDL_Texture* l = layer(stack.size() - 1, list.width, list.height);
            if (l == nullptr) {
                return;
            }
            SDL_Rect area{static_cast<int>(o.area.x), static_cast<int>(o.area.y),
                          static_cast<int>(o.area.width), static_cast<int>(o.area.height)};
            stack.push_back({l, area});
            target(l);
            // Only the layer's area is cleared, drawn and composited.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderFillRect(renderer_, &area);
            break;
        }
        case DrawOp::Kind::PopLayer:
            if (stack.size() > 1) {
                Level top = stack.back();
                stack.pop_back();
                target(stack.back().texture);
                composite(top.texture, top.area, o.alpha,
                          o.blend == BlendMode::Erase ? erase_ : over_);
            }
            break;
        case DrawOp::Kind::PopMasked:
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
    while (stack.size() > 1) {
        Level top = stack.back();
        stack.pop_back();
        target(stack.back().texture);
        composite(top.texture, top.area, 1, over_);
    }
    target(base);
    if (frame_ % 30 == 0) {
        sweep();
    }
}

void GpuBackend::sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.raster.expired() || frame_ - it->second.used > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace reel::render
