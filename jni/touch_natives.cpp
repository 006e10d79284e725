// The host's fingers: today's touch natives, which are finger 0, and the natives with
// the host's own pointer ids, each pointer a finger of its own.
#include <jni.h>

#include <algorithm>
#include <vector>

#include "core/controller.h"
#include "core/touch_dispatcher.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "touch_natives.h"

namespace {

constexpr const char* kTag = "main";

// A host pointer that is down, and the finger it came down as. Engine thread only.
struct HeldPointer {
    jint pointer;
    loom::Touch touch;
};
std::vector<HeldPointer> gHeld;

// Host touches come in frame pixels with the origin top-left; the engine wants
// design points with the origin bottom-left.
loom::Vec2 toDesignPoints(jfloat x, jfloat y) {
    const loom::Controller& controller = loom::Controller::instance();
    const loom::Size frame = controller.getFrameSize();
    const loom::Size win = controller.getWinSize();
    return {x * win.width / frame.width, win.height - y * win.height / frame.height};
}

loom::Overtaken overtakenFor(loom::TouchPhase phase) {
    return phase == loom::TouchPhase::Moved ? loom::Overtaken::ByLaterWork : loom::Overtaken::Never;
}

void deliverFingerZero(loom::TouchPhase phase, jfloat x, jfloat y) {
    loom::runOnEngineThread(
        [phase, x, y] { loom::Controller::instance().deliverTouch(phase, toDesignPoints(x, y)); },
        overtakenFor(phase));
}

// Forgets the pointers whose touches the engine no longer follows (lifted unheard during
// a fade, or cancelled by a restart).
void forgetFinishedPointers() {
    const loom::TouchDispatcher& touches = loom::Controller::instance().getTouchDispatcher();
    std::erase_if(gHeld, [&](const HeldPointer& h) { return !touches.isUnderWay(h.touch.id); });
}

HeldPointer* held(jint pointer) {
    auto found = std::find_if(gHeld.begin(), gHeld.end(),
                              [pointer](const HeldPointer& h) { return h.pointer == pointer; });
    return found == gHeld.end() ? nullptr : &*found;
}

void pointerDown(jint pointer, loom::Vec2 at) {
    forgetFinishedPointers();
    if (held(pointer)) {
        loom::logLine(loom::LogLevel::Warn, kTag,
                      "nativePointerDown: pointer %d is already down; ignored", pointer);
        return;
    }
    // Dropped, as a window drops it, during a fade or with every finger down.
    if (auto touch = loom::Controller::instance().beginTouch(at))
        gHeld.push_back({pointer, *touch});
}

void pointerFollowed(jint pointer, loom::TouchPhase phase, loom::Vec2 at) {
    forgetFinishedPointers();
    const HeldPointer* h = held(pointer);
    // A pointer whose coming down was dropped is not followed.
    if (!h) return;
    const int finger = h->touch.finger;
    if (phase == loom::TouchPhase::Ended) {
        std::erase_if(gHeld, [pointer](const HeldPointer& e) { return e.pointer == pointer; });
    }
    loom::Controller::instance().deliverTouch(phase, at, finger);
}

void deliverPointer(jint pointer, loom::TouchPhase phase, jfloat x, jfloat y) {
    loom::runOnEngineThread(
        [pointer, phase, x, y] {
            if (phase == loom::TouchPhase::Began) {
                pointerDown(pointer, toDesignPoints(x, y));
            } else {
                pointerFollowed(pointer, phase, toDesignPoints(x, y));
            }
        },
        overtakenFor(phase));
}

}  // namespace

void forgetHostPointers() {
    gHeld.clear();
}

extern "C" {

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTouchDown(JNIEnv*, jclass,
                                                                             jfloat x, jfloat y) {
    deliverFingerZero(loom::TouchPhase::Began, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTouchMove(JNIEnv*, jclass,
                                                                             jfloat x, jfloat y) {
    deliverFingerZero(loom::TouchPhase::Moved, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativeTouchUp(JNIEnv*, jclass,
                                                                           jfloat x, jfloat y) {
    deliverFingerZero(loom::TouchPhase::Ended, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativePointerDown(JNIEnv*, jclass,
                                                                               jint pointer,
                                                                               jfloat x, jfloat y) {
    deliverPointer(pointer, loom::TouchPhase::Began, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativePointerMove(JNIEnv*, jclass,
                                                                               jint pointer,
                                                                               jfloat x, jfloat y) {
    deliverPointer(pointer, loom::TouchPhase::Moved, x, y);
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Brevlin_BrevlinNative_nativePointerUp(JNIEnv*, jclass,
                                                                             jint pointer, jfloat x,
                                                                             jfloat y) {
    deliverPointer(pointer, loom::TouchPhase::Ended, x, y);
}

}  // extern "C"
