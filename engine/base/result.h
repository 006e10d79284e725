#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace loom {

// A loader's answer: a value, or a message naming the file, the place and the reason
// ("stage_2.tmx: object group Group3: object 7 has no \"movepoint\"").
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit success
    static Result failure(std::string message) { return Result(std::move(message), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only on success: a failed result has no value to give.
    T& value() {
        assert(ok() && "value() of a failed Result");
        return *value_;
    }
    const T& value() const {
        assert(ok() && "value() of a failed Result");
        return *value_;
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return error_; }

private:
    Result(std::string message, int) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    static Result failure(std::string message) {
        Result r;
        r.error_ = std::move(message);
        r.failed_ = true;
        return r;
    }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace loom
