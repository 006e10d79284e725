// The native methods of jp.orvaldi.Brevlin.BrevlinNative: how a JVM host starts
// the game, feeds it frames, touches and lifecycle events (see README.md).
#include <SDL.h>
#include <jni.h>

#include <memory>
#include <string>

#include "GameApp.h"
#include "Utils/RandomHelper.h"
#include "core/controller.h"
#include "data/open_store.h"
#include "data/search_paths.h"
#include "data/store.h"
#include "entry.h"
#include "java_string.h"
#include "media/audio.h"
#include "media/sdl_audio.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "surface.h"

namespace {

constexpr const char* kTag = "main";
constexpr const char* kStoreFile = "brevlin.sqlite";

// Host touches come in frame pixels with the origin top-left; the engine wants
// design points with the origin bottom-left.
loom::Vec2 toDesignPoints(jfloat x, jfloat y) {
    // Example: with a 640 x 1136 frame and a 320 x 568 design size, the touch (320, 788) becomes x
    // = 320 * 320 / 640 = 160 and y = 568 - 788 * 568 / 1136 = 174. The frame size must not be
    // zero here; nativeInit refuses such sizes.
    const loom::Controller& controller = loom::Controller::instance();
    const loom::Size frame = controller.getFrameSize();
    const loom::Size win = controller.getWinSize();
    return {x * win.width / frame.width, win.height - y * win.height / frame.height};
}

// An empty folder is handed on as a failure instead of a path: joined as it is, it would name
// /brevlin.sqlite in the root directory.
void openStore(const std::string& dataDir) {
    loom::Controller::instance().setStore(loom::openStoreOrMemory(
        dataDir.empty() ? loom::Result<std::string>::failure("no data folder given")
                        : loom::Result<std::string>(dataDir + "/" + kStoreFile)));
}

// Sound over SDL's audio subsystem alone: the library opens no window and no
// video. Without a device the game stays silent after one warning.
void openSound() {
    // The JVM relies on its own signal handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    loom::Controller& controller = loom::Controller::instance();
    // A null result leaves the controller's present audio in place.
    if (auto audio = loom::SdlAudio::create(controller.getSearchPaths()))
        controller.setAudio(std::move(audio));
}

// Captures by value, since the work may run after this call has returned. The conversion is inside
// the lambda so that the controller's sizes are read on the engine thread.
void deliverTouch(loom::TouchPhase phase, jfloat x, jfloat y) {
    loom::runOnEngineThread(
        [phase, x, y] { loom::Controller::instance().deliverTouch(phase, toDesignPoints(x, y)); });
}

}  // namespace

extern "C" {

// Order matters below: the search root is set before openSound passes the paths on, the frame size
// before attachSurfaceRenderer reads it, and the launch comes last, when store, sound and renderer
// are in place.
JNIEXPORT jboolean JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeInit(
    JNIEnv* env, jclass host, jint frameWidth, jint frameHeight, jstring resourcesDir,
    jstring dataDir) {
    // Checked before anything is touched, so a refused call leaves the engine as it was.
    if (frameWidth <= 0 || frameHeight <= 0) {
        loom::logLine(loom::LogLevel::Error, kTag, "nativeInit: frame size %d x %d is not a size",
                      frameWidth, frameHeight);
        return JNI_FALSE;
    }
    loom::markEngineThread();
    // Creates the GameApp on the first call only; a later start launches the same object again.
    brevlin_app_init(env, host);
    loom::Controller& controller = loom::Controller::instance();
    controller.reset();
    controller.setFrameSize({static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
    controller.getSearchPaths().setRoot(loom::javaStringToUtf8(env, resourcesDir));
    openStore(loom::javaStringToUtf8(env, dataDir));
    // An SdlAudio still in place is kept. After nativeShutdown the controller holds a SilentAudio,
    // so the cast gives null and the device is opened again.
    if (!dynamic_cast<loom::SdlAudio*>(&controller.getAudio())) openSound();
    attachSurfaceRenderer();
    return brevlinApp()->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTick(JNIEnv*, jclass) {
    // Drained first, so that touches and callbacks handed over from other threads take effect
    // before this frame's step.
    loom::drainEngineThreadWork();
    loom::Controller::instance().tick();
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTouchDown(JNIEnv*, jclass,
                                                                             jfloat x, jfloat y) {
    deliverTouch(loom::TouchPhase::Began, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTouchMove(JNIEnv*, jclass,
                                                                             jfloat x, jfloat y) {
    deliverTouch(loom::TouchPhase::Moved, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTouchUp(JNIEnv*, jclass,
                                                                           jfloat x, jfloat y) {
    deliverTouch(loom::TouchPhase::Ended, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativePause(JNIEnv*, jclass) {
    loom::runOnEngineThread([] {
        // The app is null until nativeInit has succeeded in creating it, so an earlier pause does
        // nothing.
        if (GameApp* app = brevlinApp()) app->applicationDidEnterBackground();
    });
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeResume(JNIEnv*, jclass) {
    loom::runOnEngineThread([] {
        if (GameApp* app = brevlinApp()) app->applicationWillEnterForeground();
    });
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeSetSeed(JNIEnv*, jclass,
                                                                           jlong seed) {
    // The cast keeps the bits: -1 seeds with 2^64 - 1.
    RandomHelper::seed(static_cast<uint64_t>(seed));
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeSetLogLevel(JNIEnv*, jclass,
                                                                               jint level) {
    // Keeps the cast inside 0 to 3: -5 becomes 0 and 9 becomes 3.
    const int clamped = level < 0 ? 0 : level > 3 ? 3 : level;
    loom::setLogThreshold(static_cast<loom::LogLevel>(clamped));
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeShutdown(JNIEnv*, jclass) {
    loom::Controller& controller = loom::Controller::instance();
    controller.reset();
    controller.setStore(nullptr);
    // A silent object and not null, because getAudio() hands out a reference. The GameApp itself
    // stays alive for the next nativeInit.
    controller.setAudio(std::make_unique<loom::SilentAudio>());
    dropSurfaceRenderer();
}

}  // extern "C"
