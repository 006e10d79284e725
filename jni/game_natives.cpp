// The native methods of jp.orvaldi.Brevlin.BrevlinNative: how a JVM host starts
// the game, steps it and tells it of lifecycle changes (see README.md). Touches are
// in touch_natives.cpp, the drawing surface in surface_natives.cpp.
#include <SDL.h>
#include <jni.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ContentFolder.h"
#include "GameApp.h"
#include "Replay/RunRecording.h"
#include "Utils/RandomHelper.h"
#include "core/controller.h"
#include "data/open_store.h"
#include "data/search_paths.h"
#include "data/store.h"
#include "engine_thread.h"
#include "entry.h"
#include "graphics/viewport.h"
#include "java_string.h"
#include "media/audio.h"
#include "media/sdl_audio.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "surface.h"
#include "touch_natives.h"

namespace {

constexpr const char* kTag = "main";
constexpr const char* kStoreFile = "brevlin.sqlite";

// The runs played since nativeInit, recorded and kept in the data folder as the desktop
// program keeps them in its own.
std::unique_ptr<RunRecording> gRecording;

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

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeInit(
    JNIEnv* env, jclass host, jint frameWidth, jint frameHeight, jstring resourcesDir,
    jstring dataDir) {
    if (frameWidth <= 0 || frameHeight <= 0) {
        loom::logLine(loom::LogLevel::Error, kTag, "nativeInit: frame size %d x %d is not a size",
                      frameWidth, frameHeight);
        return JNI_FALSE;
    }
    const int width = std::min<int>(frameWidth, loom::kMaxSurfaceSide);
    const int height = std::min<int>(frameHeight, loom::kMaxSurfaceSide);
    if (width != frameWidth || height != frameHeight) {
        loom::logLine(loom::LogLevel::Warn, kTag,
                      "nativeInit: frame size %d x %d is over %d a side; laying out for %d x %d",
                      frameWidth, frameHeight, loom::kMaxSurfaceSide, width, height);
    }
    const std::string resources = loom::javaStringToUtf8(env, resourcesDir);
    if (auto content = checkContentFolder(resources); !content) {
        loom::logLine(loom::LogLevel::Error, kTag, "nativeInit: %s", content.error().c_str());
        return JNI_FALSE;
    }
    loom::markEngineThread();
    brevlin_app_init(env, host);
    // A restart keeps the run in progress as its stage's last, then starts afresh.
    gRecording.reset();
    forgetHostPointers();
    loom::Controller& controller = loom::Controller::instance();
    controller.reset();
    controller.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    controller.getSearchPaths().setRoot(resources);
    const std::string dataFolder = loom::javaStringToUtf8(env, dataDir);
    openStore(dataFolder);
    if (!dynamic_cast<loom::SdlAudio*>(&controller.getAudio())) openSound();
    attachSurfaceRenderer();
    const bool started = brevlinApp()->applicationDidFinishLaunching();
    gRecording = std::make_unique<RunRecording>(dataFolder);
    return started ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTick(JNIEnv*, jclass) {
    if (!onEngineThread("nativeTick")) return;
    if (gRecording) gRecording->beginTick();
    loom::Controller::instance().tick();
    if (gRecording) gRecording->endTick();
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativePause(JNIEnv*, jclass) {
    loom::runOnEngineThread([] {
        if (gRecording) gRecording->onLifecycle(true);
        if (GameApp* app = brevlinApp()) app->applicationDidEnterBackground();
    });
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeResume(JNIEnv*, jclass) {
    loom::runOnEngineThread([] {
        if (gRecording) gRecording->onLifecycle(false);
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
    if (!onEngineThread("nativeShutdown")) return;
    gRecording.reset();
    forgetHostPointers();
    loom::Controller& controller = loom::Controller::instance();
    controller.reset();
    controller.setStore(nullptr);
    controller.setAudio(std::make_unique<loom::SilentAudio>());
    dropSurfaceRenderer();
}

}  // extern "C"
