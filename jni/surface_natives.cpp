// The host's drawing surface: its GL ES context's life and size, and drawing into it.
#include <jni.h>

#include <algorithm>
#include <memory>

#include "core/controller.h"
#include "engine_thread.h"
#include "graphics/gles_renderer.h"
#include "platform/log.h"
#include "surface.h"

namespace {

constexpr const char* kTag = "surface";

std::unique_ptr<loom::GlesRenderer> gRenderer;
// One warning for a run of draws without a context, not one a frame.
bool gWarnedNoContext = false;

void makeRenderer() {
    gRenderer = std::make_unique<loom::GlesRenderer>();
    attachSurfaceRenderer();
}

}  // namespace

void attachSurfaceRenderer() {
    loom::Controller& controller = loom::Controller::instance();
    if (gRenderer) {
        const loom::Size frame = controller.getFrameSize();
        gRenderer->setFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    }
    controller.setRenderer(gRenderer.get());
}

void dropSurfaceRenderer() {
    loom::Controller::instance().setRenderer(nullptr);
    // The context, which the host owns, frees what the renderer made in it.
    gRenderer.reset();
}

extern "C" {

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeSurfaceCreated(JNIEnv*, jclass) {
    // Its GL objects belong to the context current on the engine thread.
    if (!onEngineThread("nativeSurfaceCreated")) return;
    if (!gRenderer) makeRenderer();
    if (gRenderer->contextCreated()) gWarnedNoContext = false;
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                  jint width,
                                                                                  jint height) {
    if (!onEngineThread("nativeSurfaceChanged")) return;
    const int w = std::clamp<int>(width, 1, loom::kMaxSurfaceSide);
    const int h = std::clamp<int>(height, 1, loom::kMaxSurfaceSide);
    if (w != width || h != height) {
        loom::logLine(loom::LogLevel::Warn, kTag,
                      "nativeSurfaceChanged: %d x %d is outside 1 .. %d a side; drawing into "
                      "%d x %d",
                      width, height, loom::kMaxSurfaceSide, w, h);
    }
    if (!gRenderer) makeRenderer();
    gRenderer->setSurfaceSize(w, h);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeDraw(JNIEnv*, jclass) {
    if (!onEngineThread("nativeDraw")) return;
    if (!gRenderer || !gRenderer->canDraw()) {
        if (!gWarnedNoContext) {
            loom::logLine(loom::LogLevel::Warn, kTag,
                          "nativeDraw: no GL ES context is current (or nativeSurfaceCreated was "
                          "not called for it); nothing is drawn");
            gWarnedNoContext = true;
        }
        return;
    }
    gWarnedNoContext = false;
    loom::Controller::instance().draw();
}

}  // extern "C"
