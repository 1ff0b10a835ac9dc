#pragma once

#include "XvfbDisplay.h"

#include <SDL.h>
#include <string>

// A hidden window with SDL's OpenGL renderer (batching on) on an X display of its own, for
// tests that draw through the GPU backend. `missing()`: Xvfb is not installed (skip); otherwise
// `ok()` or `why()` it failed. `target()` is a render target of the window's size, made at the
// first call and destroyed with the window (the renderer's target reset first).
class GlWindow {
public:
    GlWindow(int width, int height);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool missing() const { return missing_; }
    bool ok() const { return renderer_ != nullptr; }
    const std::string& why() const { return why_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* target();

private:
    XvfbDisplay display_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool missing_ = false;
    std::string why_;
};
