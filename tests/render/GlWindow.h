#pragma once

#include "XvfbDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>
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

// In a test body: opens `gl`, a GlWindow of `w` x `h` with its render target, skipping the test
// where Xvfb is not installed and failing it where the window or the target cannot be made.
#define OPEN_GL_WINDOW(gl, w, h)                                                                   \
    GlWindow gl(w, h);                                                                             \
    if (gl.missing()) {                                                                            \
        GTEST_SKIP() << gl.why();                                                                  \
    }                                                                                              \
    ASSERT_TRUE(gl.ok()) << gl.why();                                                              \
    ASSERT_NE(gl.target(), nullptr) << SDL_GetError()
