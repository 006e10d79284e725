/*
 * Looks each key up in one string map and converts the text afresh on every read, caching nothing,
 * so one value may be read as several types and a failed conversion leaves the stored text as it
 * was.
 */
#include "data/properties.h"

#include <charconv>

#include "base/float_text.h"

namespace loom {

namespace {

// The whole text must be the number: "12abc", " 12" and "" are not numbers.
template <typename T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    // from_chars takes a minus but no plus, so "-5" reads and "+5" does not; a number too large
    // for T comes back as an error, never wrapped.
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> Properties::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> Properties::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return parseWhole<int>(it->second);
}

std::optional<float> Properties::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    float value = 0.0f;
    if (!parseFloat(it->second, value)) return std::nullopt;
    return value;
}

std::optional<bool> Properties::getBool(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The match is exact and case-sensitive: "True" or "2" gives nothing.
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return std::nullopt;
}

}  // namespace loom
