#include "entry.h"

#include <memory>

#include "GameApp.h"
#include "jni_host_port.h"
#include "platform/host_call.h"
#include "platform/log.h"

namespace {

// Lives until the process ends, as the engine expects of its application object.
std::unique_ptr<GameApp> gApp;

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // The host calls go to this VM: every later call looks its method up through it.
    loom::HostCall::install(std::make_unique<loom::JniHostPort>(vm));
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    loom::HostCall::install(nullptr);
}

extern "C" JNIEXPORT void brevlin_app_init(JNIEnv*, jobject) {
    if (gApp) return;
    loom::logLine(loom::LogLevel::Debug, "main", "native library initialised: creating GameApp");
    gApp = std::make_unique<GameApp>();
}

GameApp* brevlinApp() {
    return gApp.get();
}
