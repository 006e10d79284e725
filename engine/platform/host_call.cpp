/*
 * Checks a host call against its JNI signature and passes it to whichever port is installed at
 * that moment. callStatic copies the arguments into a vector, has the signature parsed into
 * argument kinds, compares the two, and only then fetches the port. The port handle is the state
 * shared between threads, read and replaced under one mutex, while the call itself runs outside
 * the lock.
 */
#include "platform/host_call.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"

namespace loom {
namespace {

constexpr const char* kTag = "HostCall";
constexpr const char* kStringType = "Ljava/lang/String;";

// The argument kinds a host method may take, read from its JNI signature.
enum class ArgKind { Int, Long, Float, String };

// Reads "(IJFLjava/lang/String;)V" into argument kinds; false for anything else.
bool parseSignature(const std::string& signature, std::vector<ArgKind>& kinds) {
    // The shortest signature accepted is "()V", three characters. The size test comes first so
    // that front() is not called on an empty string.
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
                // compare stops at the end of the string, so a class name cut short simply fails
                // to match. A class other than String is refused here too.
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
    // For "(IF)V" the loop stops at i = 3 and the rest must be exactly ")V". Without a closing
    // parenthesis i reaches the end, the rest is empty and the signature is refused.
    return signature.substr(i) == ")V";
}

// The type must match exactly, with no widening: an int32_t given for a J parameter is refused.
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
    // The count was compared first, so args[i] stays in range; the loop ends at the first argument
    // that does not fit.
    for (size_t i = 0; ok && i < kinds.size(); ++i) ok = fits(args[i], kinds[i]);
    if (!ok) {
        logLine(LogLevel::Warn, kTag, "%s.%s%s: arguments do not match the signature", classPath,
                method, signature);
    }
    return ok;
}

// The installed port. Calls copy the handle, so a port replaced during a call
// (a library unloaded on another thread) lives until that call is done.
struct Installed {
    std::mutex mutex;
    // Never null: it starts as the null port and install() puts another null port in place of a
    // null argument, so callStatic can use it without a test.
    std::shared_ptr<HostPort> port = std::make_shared<NullHostPort>();
};

Installed& installed() {
    // Built on first use, so a call made while other globals are still being initialised finds it
    // ready.
    static Installed instance;
    return instance;
}

}  // namespace

bool HostCall::callStatic(const char* classPath, const char* method, const char* signature,
                          std::initializer_list<HostArg> args) {
    const std::vector<HostArg> list(args);
    std::vector<ArgKind> kinds;
    if (!checkArguments(classPath, method, signature, list, kinds)) return false;
    std::shared_ptr<HostPort> port;
    {
        Installed& current = installed();
        std::lock_guard lock(current.mutex);
        // Only the handle is copied under the lock. A host method that calls back into HostCall
        // would otherwise block on a mutex its own thread holds.
        port = current.port;
    }
    return port->callStatic(classPath, method, signature, list);
}

void HostCall::install(std::unique_ptr<HostPort> port) {
    Installed& current = installed();
    std::lock_guard lock(current.mutex);
    // If no call still holds the old port, it is destroyed here with the mutex held, so a port's
    // destructor must not call back into HostCall.
    current.port =
        port ? std::shared_ptr<HostPort>(std::move(port)) : std::make_shared<NullHostPort>();
}

}  // namespace loom
