#pragma once

#include <jni.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace loom {

// One argument of a host call. Strings are UTF-8; a null C string is passed as "".
class HostArg {
public:
    using Value = std::variant<int32_t, int64_t, float, std::string>;

    HostArg(int32_t v) : value_(v) {}                            // NOLINT: implicit by design
    HostArg(long long v) : value_(int64_t{v}) {}                 // NOLINT
    HostArg(float v) : value_(v) {}                              // NOLINT
    HostArg(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT
    HostArg(std::string v) : value_(std::move(v)) {}             // NOLINT

    const Value& value() const { return value_; }
    int32_t asInt() const { return std::get<int32_t>(value_); }
    int64_t asLong() const { return std::get<int64_t>(value_); }
    float asFloat() const { return std::get<float>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    // "37", "37", "1.500000", "\"text\"" — for logs and the desktop's call trace.
    std::string toString() const;

private:
    Value value_;
};

using HostMethod = std::function<void(const std::vector<HostArg>& args)>;

// Calls static methods of the host application, found by class path, method name
// and JNI signature at every call (nothing is cached). Two forms:
//  - when a Java VM is attached (the native library was loaded by a JVM), over JNI;
//  - otherwise through a registry of desktop stand-ins keyed the same way.
// Only void methods with I, J, F and java.lang.String arguments are supported.
class HostCall {
public:
    // Returns false when the method does not exist (one debug line) or the
    // arguments do not fit the signature (one warning). A Java exception thrown
    // by the method is cleared and logged at warn; the call still counts as made.
    static bool callStatic(const char* classPath, const char* method, const char* signature,
                           std::initializer_list<HostArg> args);

    // Desktop registry.
    static void registerMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, HostMethod body);
    static void clearRegistry();

    // JNI form. The VM is saved by JNI_OnLoad (or by a test that created one);
    // null goes back to the registry.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's JNI environment, attaching the thread when needed;
    // null without a VM.
    static JNIEnv* currentEnv();
};

// UTF-8 to UTF-16 for host strings (every character survives, including those
// outside the Basic Multilingual Plane). Malformed bytes become U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
// UTF-16 from the host back to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);
// A Java string as UTF-8 (every character intact); "" for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace loom
