/*
 * Receives calls from the host through JNI and turns them into engine reads or custom events. The
 * two size queries answer directly on the calling thread, since they must return a value. The two
 * completion callbacks reduce their flag to a bool and hand the work to the engine thread, where a
 * false flag is only logged and a true one leads to an event.
 */
#include "Bridge/NativeCallbacks.h"

#include "actions/actions.h"
#include "core/controller.h"
#include "core/scene.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {

constexpr const char* kTag = "NativeInterface";
// Listeners must register under exactly these strings, or the events pass them by.
constexpr const char* kHintEvent = "Quorvane";
constexpr const char* kTweetEvent = "XXXXX";
constexpr float kTweetEventDelay = 0.1f;

void hintNormCompleted(bool completed) {
    if (!completed) {
        loom::logLine(loom::LogLevel::Debug, kTag, "ヒントを得るためのノルマをこなしていない");
        return;
    }
    loom::logLine(loom::LogLevel::Debug, kTag, "ヒントを得るためのノルマ達成");
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kHintEvent);
}

void tweetCompleted(bool completed) {
    if (!completed) {
        loom::logLine(loom::LogLevel::Debug, kTag, "ツイートのノルマをこなしていない");
        return;
    }
    loom::logLine(loom::LogLevel::Debug, kTag, "ツイート完了");
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    // With no running scene there is nothing to carry the delay, so the event is dropped.
    if (!scene) return;
    // The wait is an action on the scene running at this moment, so it depends on that scene's
    // actions being run.
    scene->runAction(loom::act::sequence({
        loom::act::delay(kTweetEventDelay),
        loom::act::call([] {
            loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kTweetEvent);
        }),
    }));
}

}  // namespace

extern "C" {

// JNI finds this function by its exported name, which spells out package, class and method;
// renaming either side breaks the link.
JNIEXPORT jfloat JNICALL Java_jp_orvaldi_Brevlin_Brevlin_windowSizeX(JNIEnv*, jclass) {
    loom::logLine(loom::LogLevel::Debug, kTag, "windowSizeX");
    // Set once at start-up, before the host can ask; a plain read is enough.
    const float width = loom::Controller::instance().getWinSize().width;
    loom::logLine(loom::LogLevel::Debug, kTag, "windowSizeX %f", static_cast<double>(width));
    return width;
}

JNIEXPORT jfloat JNICALL Java_jp_orvaldi_Brevlin_Brevlin_windowSizeY(JNIEnv*, jclass) {
    loom::logLine(loom::LogLevel::Debug, kTag, "windowSizeY");
    const float height = loom::Controller::instance().getWinSize().height;
    loom::logLine(loom::LogLevel::Debug, kTag, "windowSizeY %f", static_cast<double>(height));
    return height;
}

// Only the bool is captured. The JNIEnv pointer is valid just on the thread it was passed to, so
// it must not go along into the handed-over work.
JNIEXPORT void JNICALL
Java_jp_orvaldi_Kestrix_Rewards_HintHelper_hintNormCompleted(JNIEnv*, jclass, jboolean completed) {
    // The dispatcher and the scene belong to the engine thread; from any other
    // thread the callback is handed over instead of racing the tick.
    loom::runOnEngineThread([done = completed != JNI_FALSE] { hintNormCompleted(done); });
}

JNIEXPORT void JNICALL Java_jp_orvaldi_Kestrix_Rewards_TwitterRewardHelper_tweetCompleted(
    JNIEnv*, jclass, jboolean completed) {
    // A jboolean is an 8-bit integer, so comparing with JNI_FALSE makes any nonzero value true.
    // The result is captured by value because the work may run after this function has returned.
    loom::runOnEngineThread([done = completed != JNI_FALSE] { tweetCompleted(done); });
}

}  // extern "C"
