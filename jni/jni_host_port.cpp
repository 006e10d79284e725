/*
 * Carries a host call from C++ to a static void Java method. callStatic gets the calling thread's
 * environment, attaching the thread if the VM does not know it, and callJava then looks up the
 * class and method, converts the arguments and makes the call. Java exceptions are cleared here
 * and logged, so none stays pending for the native caller. A thread attached here is detached when
 * it ends, through the VM pointer that the port shares in gVm.
 */
#include "jni_host_port.h"

#include <atomic>
#include <string>
#include <vector>

#include "java_string.h"
#include "platform/log.h"
#include "platform/utf16.h"

namespace loom {
namespace {

constexpr const char* kTag = "HostCall";

// The VM of the installed port; a thread attached to a VM that has gone since
// (the library unloaded) is not detached from it.
std::atomic<JavaVM*> gVm{nullptr};

// Detaches threads this facility attached when they end.
struct AttachedThread {
    // Set by currentEnv after its own attach only; a thread the VM already knew must not be
    // detached from under its Java frames.
    bool attached = false;
    ~AttachedThread() {
        if (JavaVM* vm = gVm.load(); attached && vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

// Call it with no exception pending, as JNI lookups and calls are not allowed otherwise. If
// toString is not found or throws in turn, that exception is cleared and the general text is
// returned. The local references made here go with the caller's frame.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    auto description =
        toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (description) {
        text = javaStringToUtf8(env, description);
    }
    return text;
}

// True means that the method was found and called, even if it threw; false means that it was never
// reached.
bool callJava(JNIEnv* env, const char* classPath, const char* method, const char* signature,
              const std::vector<HostArg>& args) {
    // Local references made here would otherwise pile up on threads without a Java frame.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != JNI_OK) {
        env->ExceptionClear();
        logLine(LogLevel::Warn, kTag, "%s.%s: out of JNI local references", classPath, method);
        return false;
    }
    jclass hostClass = env->FindClass(classPath);
    jmethodID id = hostClass ? env->GetStaticMethodID(hostClass, method, signature) : nullptr;
    // One check serves both lookups, since a missing class leaves id null too. Either failure
    // leaves an exception pending, which must be cleared.
    if (!id) {
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        logMissingHostMethod(classPath, method, signature);
        return false;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // The arguments were checked against the signature, so each one's own kind is the one.
        switch (args[i].value().index()) {
            case 0:
                values[i].i = args[i].asInt();
                break;
            case 1:
                values[i].j = args[i].asLong();
                break;
            case 2:
                values[i].f = args[i].asFloat();
                break;
            default: {
                // Not NewStringUTF: its modified UTF-8 mangles characters outside the BMP.
                const std::u16string utf16 = utf8ToUtf16(args[i].asString());
                // The length counts UTF-16 units, so a character outside the BMP counts as two.
                values[i].l = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                             static_cast<jsize>(utf16.size()));
                break;
            }
        }
    }
    env->CallStaticVoidMethodA(hostClass, id, values.data());
    if (jthrowable thrown = env->ExceptionOccurred()) {
        // Cleared before describeThrowable, which makes JNI calls of its own; the local reference
        // keeps the exception object alive.
        env->ExceptionClear();
        const std::string what = describeThrowable(env, thrown);
        logLine(LogLevel::Warn, kTag, "host method %s.%s%s threw %s", classPath, method, signature,
                what.c_str());
    }
    env->PopLocalFrame(nullptr);
    return true;
}

}  // namespace

JniHostPort::JniHostPort(JavaVM* vm) : vm_(vm) {
    gVm.store(vm);
}

JniHostPort::~JniHostPort() {
    // Clears gVm only if it still holds this port's VM, so a different VM stored by a newer port
    // stays. The exchange needs a variable of its own, as it writes the found value back on
    // failure.
    JavaVM* expected = vm_;
    gVm.compare_exchange_strong(expected, nullptr);
}

bool JniHostPort::callStatic(const char* classPath, const char* method, const char* signature,
                             const std::vector<HostArg>& args) {
    JNIEnv* env = currentEnv();
    if (!env) {
        logLine(LogLevel::Warn, kTag, "%s.%s: cannot attach this thread to the Java VM", classPath,
                method);
        return false;
    }
    return callJava(env, classPath, method, signature, args);
}

JNIEnv* JniHostPort::currentEnv() {
    JavaVM* vm = vm_;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread is worth attaching; another status, such as an unsupported version,
    // gives null.
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attachedEnv = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attachedEnv), nullptr) != JNI_OK) {
        return nullptr;
    }
    tAttached.attached = true;
    return attachedEnv;
}

}  // namespace loom
