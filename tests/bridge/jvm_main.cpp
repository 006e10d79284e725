// Starts one Java VM for the whole test process (a process may create only one),
// with the test host classes on the class path, then runs the tests.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "jvm.h"

#if BRIDGE_IN_PROCESS
#include "Bridge/NativeCallbacks.h"
#include "java_string.h"
#include "jni_host_port.h"
#include "platform/host_call.h"
#endif

namespace bridge_test {
namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

#if BRIDGE_IN_PROCESS
// The game is linked into this executable, not loaded as a library, so the VM
// cannot find the callbacks by symbol name: bind them by hand, where the classes exist.
void registerNatives(const char* classPath, const JNINativeMethod* methods, jint count) {
    jclass cls = gEnv->FindClass(classPath);
    if (!cls) {
        gEnv->ExceptionClear();
        return;
    }
    // A host class without these natives (the bare host) is left as it is; a
    // recording test whose binding failed meets an UnsatisfiedLinkError.
    if (gEnv->RegisterNatives(cls, methods, count) != JNI_OK) gEnv->ExceptionClear();
    gEnv->DeleteLocalRef(cls);
}

void bindCallbacks() {
    const JNINativeMethod host[] = {
        {const_cast<char*>("windowSizeX"), const_cast<char*>("()F"),
         reinterpret_cast<void*>(Java_jp_orvaldi_Brevlin_Brevlin_windowSizeX)},
        {const_cast<char*>("windowSizeY"), const_cast<char*>("()F"),
         reinterpret_cast<void*>(Java_jp_orvaldi_Brevlin_Brevlin_windowSizeY)},
    };
    const JNINativeMethod hint[] = {
        {const_cast<char*>("hintNormCompleted"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(Java_jp_orvaldi_Kestrix_Rewards_HintHelper_hintNormCompleted)},
    };
    const JNINativeMethod tweet[] = {
        {const_cast<char*>("tweetCompleted"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(
             Java_jp_orvaldi_Kestrix_Rewards_TwitterRewardHelper_tweetCompleted)},
    };
    registerNatives("jp/orvaldi/Brevlin/Brevlin", host, 2);
    registerNatives("jp/orvaldi/Kestrix/Rewards/HintHelper", hint, 1);
    registerNatives("jp/orvaldi/Kestrix/Rewards/TwitterRewardHelper", tweet, 1);
}
#endif

void failOnException(const char* what) {
    if (!gEnv->ExceptionCheck()) return;
    gEnv->ExceptionDescribe();
    gEnv->ExceptionClear();
    ADD_FAILURE() << what << " threw";
}

}  // namespace

JNIEnv* env() {
    return gEnv;
}

void callStaticVoid(const char* classPath, const char* method, const char* signature, ...) {
    jclass cls = gEnv->FindClass(classPath);
    ASSERT_NE(cls, nullptr) << classPath;
    jmethodID id = gEnv->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method << signature;
    va_list args;
    va_start(args, signature);
    gEnv->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    failOnException(method);
    gEnv->DeleteLocalRef(cls);
}

float callStaticFloat(const char* classPath, const char* method) {
    jclass cls = gEnv->FindClass(classPath);
    jmethodID id = cls ? gEnv->GetStaticMethodID(cls, method, "()F") : nullptr;
    if (!id) {
        failOnException(method);
        ADD_FAILURE() << "no " << classPath << "." << method;
        return -1.0f;
    }
    const float value = gEnv->CallStaticFloatMethod(cls, id);
    failOnException(method);
    gEnv->DeleteLocalRef(cls);
    return value;
}

std::string toUtf8(jstring text) {
#if BRIDGE_IN_PROCESS
    return loom::javaStringToUtf8(gEnv, text);
#else
    // Without the engine linked in: enough for the ASCII calls the library test reads.
    const char* chars = gEnv->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    gEnv->ReleaseStringUTFChars(text, chars);
    return out;
#endif
}

std::vector<std::string> takeHostCalls() {
    std::vector<std::string> calls;
    jclass cls = gEnv->FindClass("jp/orvaldi/Brevlin/Brevlin");
    jmethodID id =
        cls ? gEnv->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;") : nullptr;
    if (!id) {
        gEnv->ExceptionClear();
        return calls;
    }
    auto array = static_cast<jobjectArray>(gEnv->CallStaticObjectMethod(cls, id));
    failOnException("takeCalls");
    if (!array) return calls;
    for (jsize i = 0; i < gEnv->GetArrayLength(array); ++i) {
        auto item = static_cast<jstring>(gEnv->GetObjectArrayElement(array, i));
        calls.push_back(toUtf8(item));
        gEnv->DeleteLocalRef(item);
    }
    gEnv->DeleteLocalRef(array);
    gEnv->DeleteLocalRef(cls);
    return calls;
}

}  // namespace bridge_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no VM.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    std::string classPath = std::string("-Djava.class.path=") + BRIDGE_CLASSPATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Makes the VM check every JNI call we make (pending exceptions, bad references).
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the process's signals alone
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&bridge_test::gVm, &env, &args) != JNI_OK) {
        std::fprintf(stderr, "cannot create a Java VM\n");
        return 1;
    }
    bridge_test::gEnv = static_cast<JNIEnv*>(env);
#if BRIDGE_IN_PROCESS
    bridge_test::bindCallbacks();
    loom::HostCall::install(std::make_unique<loom::JniHostPort>(bridge_test::gVm));
#endif
    // The VM is left running: tearing it down from the main thread can block.
    return RUN_ALL_TESTS();
}
