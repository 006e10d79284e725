#pragma once

#include <jni.h>

// Native methods the host calls, under the names its classes declare. They may
// arrive on any thread: work that touches the engine runs on the engine thread
// (at once when called there, else at the start of the next tick).
extern "C" {

JNIEXPORT jfloat JNICALL Java_jp_orvaldi_Brevlin_Brevlin_windowSizeX(JNIEnv* env, jclass host);
JNIEXPORT jfloat JNICALL Java_jp_orvaldi_Brevlin_Brevlin_windowSizeY(JNIEnv* env, jclass host);
// Dispatches "Quorvane" before it returns (on the engine thread).
JNIEXPORT void JNICALL Java_jp_orvaldi_Kestrix_Rewards_HintHelper_hintNormCompleted(
    JNIEnv* env, jclass helper, jboolean completed);
// Dispatches "XXXXX" 0.1 s later through an action on the running scene.
JNIEXPORT void JNICALL Java_jp_orvaldi_Kestrix_Rewards_TwitterRewardHelper_tweetCompleted(
    JNIEnv* env, jclass helper, jboolean completed);
}
