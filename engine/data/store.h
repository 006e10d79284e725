#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/result.h"

namespace loom {

// The key-value store: typed bool and 32-bit int entries in one SQLite file.
// Every setter is durable when it returns; flush() stays for callers that ask
// for it. Two processes may share the file; they open it in turn through a lock
// file beside it ("<file>.lock"). A damaged file is moved aside
// ("<file>.damaged-<time>") with one warning and the store starts empty. A file that
// refuses a write (read-only, a full disk) is left as it is from then on: what it held
// and the rest of the run's values are kept in memory, with one warning.
class Store {
public:
    static Result<std::unique_ptr<Store>> open(const std::string& path);
    // An in-memory store (tests, or when the save folder cannot be written).
    static std::unique_ptr<Store> openInMemory();
    ~Store();

    bool getBool(const std::string& key, bool defaultValue) const;
    void setBool(const std::string& key, bool value);
    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    void setInt(const std::string& key, int32_t value);
    void flush();
    const std::string& getPath() const { return path_; }

private:
    struct Db;
    Store(std::unique_ptr<Db> db, std::string path);
    static bool upsert(Db& db, const std::string& key, int32_t value);
    // Copies the file's values into a store in memory that takes its place; false when
    // even that fails.
    bool moveToMemory(const std::string& why);
    std::unique_ptr<Db> db_;
    std::string path_;
};

}  // namespace loom
