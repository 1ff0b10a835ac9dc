#pragma once

#include "XvfbDisplay.h"

#include <SDL.h>
#include <string>

// A hidden window with SDL's OpenGL renderer (batching on) on an X display of its own, for
// tests that draw through the GPU backend. `missing()`: Xvfb is not installed (skip); otherwise
// `ok()` or `why()` it failed.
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

private:
    XvfbDisplay display_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool missing_ = false;
    std::string why_;
};
