#pragma once

#include <cstdint>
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

// The host application as the engine reaches it: a JVM over JNI (jni/), the
// desktop program's stand-ins (desktop/), or nothing. One port is installed at
// start-up (HostCall::install); the engine never picks a backend itself.
class HostPort {
public:
    virtual ~HostPort() = default;
    // Calls the static void method `classPath.method` with `signature`; the
    // arguments already fit it. False when the host has no such method.
    virtual bool callStatic(const char* classPath, const char* method, const char* signature,
                            const std::vector<HostArg>& args) = 0;
};

// No host at all (tests, and until a program installs its own): every method is missing.
class NullHostPort : public HostPort {
public:
    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<HostArg>& args) override;
};

// The one debug line every port writes for a method its host does not have.
void logMissingHostMethod(const char* classPath, const char* method, const char* signature);

}  // namespace loom
