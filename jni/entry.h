#pragma once

#include <jni.h>

class GameApp;

// The native entry hook: creates the process's one GameApp (once) and returns it.
// The host's environment and activity handles are accepted and not used.
extern "C" JNIEXPORT void brevlin_app_init(JNIEnv* env, jobject activity);
GameApp* brevlinApp();
