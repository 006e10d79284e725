// The host's drawing surface: its GL ES context's life and size, and drawing into it.
#include <jni.h>

#include <memory>

#include "core/controller.h"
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
    if (!gRenderer) makeRenderer();
    if (gRenderer->contextCreated()) gWarnedNoContext = false;
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                  jint width,
                                                                                  jint height) {
    if (width <= 0 || height <= 0) {
        loom::logLine(loom::LogLevel::Warn, kTag,
                      "nativeSurfaceChanged: %d x %d is not a size; keeping the last one", width,
                      height);
        return;
    }
    if (!gRenderer) makeRenderer();
    gRenderer->setSurfaceSize(width, height);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeDraw(JNIEnv*, jclass) {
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
