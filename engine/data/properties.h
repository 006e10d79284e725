#pragma once

#include <map>
#include <optional>
#include <string>

namespace loom {

// String-valued properties with typed reads. A typed read of a value that does
// not parse as that type returns nothing, like a missing key.
class Properties {
public:
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<int> getInt(const std::string& key) const;
    std::optional<float> getFloat(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace loom
