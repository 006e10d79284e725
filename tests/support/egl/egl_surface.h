#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bridge_test {

// A GL ES 2 context on Mesa's surfaceless platform, drawing into a pbuffer:
// what a host's drawing surface is to the library, with no display at all.
class EglSurface {
public:
    EglSurface() = default;
    ~EglSurface() { destroy(); }
    EglSurface(const EglSurface&) = delete;
    EglSurface& operator=(const EglSurface&) = delete;

    // Makes the context and the pbuffer and makes them current on this thread;
    // empty on success, else the reason.
    std::string create(int width, int height);
    // Makes nothing current on this thread (the context lives on).
    void release();
    void makeCurrent();
    // The context and its pbuffer are gone, as a mobile host's are in the background.
    void destroy();

    // The pbuffer's pixels, RGBA rows top-down.
    std::vector<uint8_t> read() const;
    void clear(float r, float g, float b);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace bridge_test
