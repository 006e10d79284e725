#include "platform/host_call.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/log.h"

namespace loom {
namespace {

constexpr const char* kTag = "HostCall";
constexpr const char* kStringType = "Ljava/lang/String;";

// The argument kinds a host method may take, read from its JNI signature.
enum class ArgKind { Int, Long, Float, String };

std::atomic<JavaVM*> gVm{nullptr};

struct Registry {
    std::mutex mutex;
    std::map<std::string, HostMethod> methods;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::string registryKey(const std::string& classPath, const std::string& method,
                        const std::string& signature) {
    return classPath + "." + method + signature;
}

// Reads "(IJFLjava/lang/String;)V" into argument kinds; false for anything else.
bool parseSignature(const std::string& signature, std::vector<ArgKind>& kinds) {
    if (signature.size() < 3 || signature.front() != '(') return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        switch (signature[i]) {
            case 'I':
                kinds.push_back(ArgKind::Int);
                ++i;
                break;
            case 'J':
                kinds.push_back(ArgKind::Long);
                ++i;
                break;
            case 'F':
                kinds.push_back(ArgKind::Float);
                ++i;
                break;
            case 'L':
                if (signature.compare(i, std::char_traits<char>::length(kStringType),
                                      kStringType) != 0) {
                    return false;
                }
                kinds.push_back(ArgKind::String);
                i += std::char_traits<char>::length(kStringType);
                break;
            default:
                return false;
        }
    }
    return signature.substr(i) == ")V";
}

bool fits(const HostArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::Int:
            return std::holds_alternative<int32_t>(arg.value());
        case ArgKind::Long:
            return std::holds_alternative<int64_t>(arg.value());
        case ArgKind::Float:
            return std::holds_alternative<float>(arg.value());
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg.value());
    }
    return false;
}

// Checks the arguments against the signature; a mismatch is a bug in the caller.
bool checkArguments(const char* classPath, const char* method, const char* signature,
                    const std::vector<HostArg>& args, std::vector<ArgKind>& kinds) {
    if (!parseSignature(signature, kinds)) {
        logLine(LogLevel::Warn, kTag,
                "%s.%s%s: unsupported signature (void methods with I, J, F "
                "and String arguments only)",
                classPath, method, signature);
        return false;
    }
    bool ok = kinds.size() == args.size();
    for (size_t i = 0; ok && i < kinds.size(); ++i) ok = fits(args[i], kinds[i]);
    if (!ok) {
        logLine(LogLevel::Warn, kTag, "%s.%s%s: arguments do not match the signature", classPath,
                method, signature);
    }
    return ok;
}

// Detaches threads this facility attached when they end.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        if (JavaVM* vm = gVm.load(); attached && vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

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

bool callJava(JNIEnv* env, const char* classPath, const char* method, const char* signature,
              const std::vector<HostArg>& args, const std::vector<ArgKind>& kinds) {
    // Local references made here would otherwise pile up on threads without a Java frame.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != JNI_OK) {
        env->ExceptionClear();
        logLine(LogLevel::Warn, kTag, "%s.%s: out of JNI local references", classPath, method);
        return false;
    }
    jclass hostClass = env->FindClass(classPath);
    jmethodID id = hostClass ? env->GetStaticMethodID(hostClass, method, signature) : nullptr;
    if (!id) {
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        logLine(LogLevel::Debug, kTag, "host has no %s.%s%s", classPath, method, signature);
        return false;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        switch (kinds[i]) {
            case ArgKind::Int:
                values[i].i = args[i].asInt();
                break;
            case ArgKind::Long:
                values[i].j = args[i].asLong();
                break;
            case ArgKind::Float:
                values[i].f = args[i].asFloat();
                break;
            case ArgKind::String: {
                // Not NewStringUTF: its modified UTF-8 mangles characters outside the BMP.
                const std::u16string utf16 = utf8ToUtf16(args[i].asString());
                values[i].l = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                             static_cast<jsize>(utf16.size()));
                break;
            }
        }
    }
    env->CallStaticVoidMethodA(hostClass, id, values.data());
    if (jthrowable thrown = env->ExceptionOccurred()) {
        env->ExceptionClear();
        const std::string what = describeThrowable(env, thrown);
        logLine(LogLevel::Warn, kTag, "host method %s.%s%s threw %s", classPath, method, signature,
                what.c_str());
    }
    env->PopLocalFrame(nullptr);
    return true;
}

bool callRegistered(const char* classPath, const char* method, const char* signature,
                    const std::vector<HostArg>& args) {
    HostMethod body;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.methods.find(registryKey(classPath, method, signature));
        if (it != r.methods.end()) body = it->second;
    }
    if (!body) {
        logLine(LogLevel::Debug, kTag, "host has no %s.%s%s", classPath, method, signature);
        return false;
    }
    body(args);
    return true;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string HostArg::toString() const {
    char buffer[48];
    switch (value_.index()) {
        case 0:
            std::snprintf(buffer, sizeof buffer, "%d", asInt());
            return buffer;
        case 1:
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(asLong()));
            return buffer;
        case 2:
            std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(asFloat()));
            return buffer;
        default:
            break;
    }
    std::string quoted = "\"";
    for (char c : asString()) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

bool HostCall::callStatic(const char* classPath, const char* method, const char* signature,
                          std::initializer_list<HostArg> args) {
    const std::vector<HostArg> list(args);
    std::vector<ArgKind> kinds;
    if (!checkArguments(classPath, method, signature, list, kinds)) return false;
    if (getJavaVM()) {
        JNIEnv* env = currentEnv();
        if (!env) {
            logLine(LogLevel::Warn, kTag, "%s.%s: cannot attach this thread to the Java VM",
                    classPath, method);
            return false;
        }
        return callJava(env, classPath, method, signature, list, kinds);
    }
    return callRegistered(classPath, method, signature, list);
}

void HostCall::registerMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, HostMethod body) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.methods[registryKey(classPath, method, signature)] = std::move(body);
}

void HostCall::clearRegistry() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.methods.clear();
}

void HostCall::setJavaVM(JavaVM* vm) {
    gVm.store(vm);
}

JavaVM* HostCall::getJavaVM() {
    return gVm.load();
}

JNIEnv* HostCall::currentEnv() {
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attachedEnv = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attachedEnv), nullptr) != JNI_OK) {
        return nullptr;
    }
    tAttached.attached = true;
    return attachedEnv;
}

std::u16string utf8ToUtf16(const std::string& utf8) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07u, minimum = 0x10000;
        }
        bool valid = length > 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        valid = valid && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            out += static_cast<char16_t>(kReplacement);
            ++i;  // resynchronise on the next byte
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u);
            ++i;
        } else if (high || low) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

}  // namespace loom
