/*
 * Opens a hidden window and its renderer on the display held by display_, stopping at the first
 * step that fails with the reason in why_ and renderer_ still null.
 */
#include "GlWindow.h"

#include <cstdlib>

GlWindow::GlWindow(int width, int height) : width_(width), height_(height) {
    if (!display_.available()) {
        why_ = display_.why();
        // The wording of the reason decides whether a test is skipped or fails.
        missing_ = why_.find("not installed") != std::string::npos;
        return;
    }
    // SDL reads DISPLAY when its video starts, so this comes first.
    setenv("DISPLAY", display_.name().c_str(), 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why_ = SDL_GetError();
        return;
    }
    // Hints take effect only if set before the renderer is created.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        why_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        why_ = SDL_GetError();
    }
}

SDL_Texture* GlWindow::target() {
    if (target_ == nullptr && renderer_ != nullptr) {
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    width_, height_);
    }
    return target_;
}

GlWindow::~GlWindow() {
    if (target_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(target_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}
