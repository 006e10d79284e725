/*
 * Makes an off-screen GL ES 2 context and lets a test clear its pbuffer and read it back. create()
 * has to succeed before clear() or read(), and both work on whatever context is current on the
 * calling thread, so after release() a makeCurrent() must come first. destroy() drops the context
 * and the pbuffer but keeps the display handle.
 */
#include "egl_surface.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace bridge_test {

// Each step stores its handle at once, so after an early return destroy() can still free what was
// made. The size is set only on success.
std::string EglSurface::create(int width, int height) {
    // This is an extension function, so its address is asked for at run time and may be null.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return "no eglGetPlatformDisplayEXT";
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        return "no surfaceless EGL display";
    }
    const EGLint configWanted[] = {EGL_SURFACE_TYPE,
                                   EGL_PBUFFER_BIT,
                                   EGL_RENDERABLE_TYPE,
                                   EGL_OPENGL_ES2_BIT,
                                   EGL_RED_SIZE,
                                   8,
                                   EGL_GREEN_SIZE,
                                   8,
                                   EGL_BLUE_SIZE,
                                   8,
                                   EGL_ALPHA_SIZE,
                                   8,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // The call can succeed with no match, so the count is checked as well.
    if (!eglChooseConfig(display_, configWanted, &config, 1, &found) || found < 1) {
        return "no RGBA8 pbuffer config for GL ES 2";
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextWanted[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextWanted);
    if (context_ == EGL_NO_CONTEXT) return "cannot make a GL ES 2 context";
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, size);
    if (surface_ == EGL_NO_SURFACE) return "cannot make a pbuffer";
    width_ = width;
    height_ = height;
    makeCurrent();
    return {};
}

void EglSurface::release() {
    if (display_ != EGL_NO_DISPLAY)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void EglSurface::makeCurrent() {
    eglMakeCurrent(display_, surface_, surface_, context_);
}

void EglSurface::destroy() {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off the destruction of a context or surface that is still current, so both are let
    // go first.
    release();
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    // Cleared handles keep a second call, such as the destructor's, from destroying them again.
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
}

std::vector<uint8_t> EglSurface::read() const {
    const auto row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    // Four bytes a pixel make every row a multiple of 4, so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 3, row 0 of the result comes from row 2 of
    // the buffer.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    }
    return topDown;
}

void EglSurface::clear(float r, float g, float b) {
    glViewport(0, 0, width_, height_);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Waits until the clear has been carried out, not just queued.
    glFinish();
}

}  // namespace bridge_test
