#pragma once

#include <jni.h>

#include "platform/host_port.h"

namespace loom {

// The host over JNI: each call finds the class and the static method in the VM
// that loaded the library (or that a test created), at every call, on whatever
// thread makes it, attaching that thread when needed. Installed by JNI_OnLoad.
class JniHostPort : public HostPort {
public:
    explicit JniHostPort(JavaVM* vm);
    ~JniHostPort() override;

    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<HostArg>& args) override;

    // The calling thread's JNI environment, attaching the thread when needed;
    // null when it cannot be attached.
    JNIEnv* currentEnv();

private:
    JavaVM* vm_;
};

}  // namespace loom
