#include "data/store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>

#include "data/store_lock.h"
#include "platform/log.h"

namespace loom {

namespace fs = std::filesystem;

namespace {

// How long a writer waits for another process holding the file.
constexpr int kBusyTimeoutMs = 5000;
constexpr auto kBusyPatience = std::chrono::milliseconds(kBusyTimeoutMs);
constexpr auto kBusyPause = std::chrono::milliseconds(2);

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER)";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite skips the busy handler where waiting could deadlock (two processes turning
// a fresh file to WAL, a read upgraded to a write); those come back as BUSY at once
// and are worth another try.
bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Steps a write statement to its end, trying again while another process holds the file.
int stepPatiently(sqlite3_stmt* statement) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyPatience;
    int code = sqlite3_step(statement);
    while (isBusy(code) && std::chrono::steady_clock::now() < deadline) {
        sqlite3_reset(statement);
        std::this_thread::sleep_for(kBusyPause);
        code = sqlite3_step(statement);
    }
    return code;
}

// One SQLite connection with the two statements the store runs.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }

    void close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        select = upsert = nullptr;
        db = nullptr;
    }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs one statement; `firstValue` gets the first column of its first row.
    int exec(const char* sql, std::string* firstValue = nullptr) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK) return code;
        bool first = true;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            if (first && firstValue) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                *firstValue = text ? reinterpret_cast<const char*>(text) : "";
            }
            first = false;
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }
};

enum class OpenOutcome { Ready, Damaged, Busy, Failed };

OpenOutcome outcomeOf(int code) {
    if (isDamage(code)) return OpenOutcome::Damaged;
    return isBusy(code) ? OpenOutcome::Busy : OpenOutcome::Failed;
}

// Opens and checks the file; on Damaged or Failed, `why` says what went wrong.
OpenOutcome openChecked(const std::string& path, Connection& db, std::string& why) {
    db.close();
    int code =
        sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        why = db.lastError();
        return outcomeOf(code);
    }
    sqlite3_extended_result_codes(db.db, 1);
    sqlite3_busy_timeout(db.db, kBusyTimeoutMs);

    std::string verdict;
    code = db.exec("PRAGMA quick_check", &verdict);
    if (code != SQLITE_OK || verdict != "ok") {
        why = code != SQLITE_OK ? db.lastError() : verdict;
        return code == SQLITE_OK ? OpenOutcome::Damaged : outcomeOf(code);
    }

    // WAL keeps readers and one writer of two processes out of each other's way;
    // FULL syncs every commit, so a setter that returned survives a crash or power loss.
    std::string mode;
    code = db.exec("PRAGMA journal_mode=WAL", &mode);
    if (code == SQLITE_OK && mode != "wal" && path != ":memory:") {
        logLine(LogLevel::Warn, "store", "%s: journal mode \"%s\" instead of WAL", path.c_str(),
                mode.c_str());
    }
    if (code == SQLITE_OK) code = db.exec("PRAGMA synchronous=FULL");
    if (code == SQLITE_OK) code = db.exec(kSchema);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db.db, kSelect, -1, &db.select, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db.db, kUpsert, -1, &db.upsert, nullptr);
    if (code != SQLITE_OK) {
        why = db.lastError();
        // A readable database whose kv table has another shape is as useless as garbage.
        const bool wrongShape = (code & 0xff) == SQLITE_ERROR;
        return wrongShape ? OpenOutcome::Damaged : outcomeOf(code);
    }
    return OpenOutcome::Ready;
}

OpenOutcome openPatiently(const std::string& path, Connection& db, std::string& why) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyPatience;
    OpenOutcome outcome = openChecked(path, db, why);
    while (outcome == OpenOutcome::Busy && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kBusyPause);
        outcome = openChecked(path, db, why);
    }
    return outcome;
}

// Moves a damaged store and its journal files out of the way, keeping them for a
// look later. The write-ahead log must go too: replayed into a fresh file it would
// corrupt it. The main file goes last, so a copy killed half-way leaves the damage
// at `path` to be found again.
bool setAside(const std::string& path, std::string& asideName, std::string& why) {
    const std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::error_code error;
    asideName = base;
    for (int n = 1; fs::exists(asideName, error); ++n) asideName = base + "-" + std::to_string(n);
    if (fs::exists(path + "-wal", error)) fs::rename(path + "-wal", asideName + "-wal", error);
    fs::remove(path + "-shm", error);
    fs::rename(path, asideName, error);
    if (error) why = error.message();
    return !error;
}

}  // namespace

struct Store::Db : Connection {};

Result<std::unique_ptr<Store>> Store::open(const std::string& path) {
    using R = Result<std::unique_ptr<Store>>;
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            return R::failure(path + ": cannot create the folder " + folder.string() + ": " +
                              error.message());
        }
    }

    // Copies of the game opening the store at once share this lock; setting damage
    // aside takes it alone. Declared first, it is released after the connection closes.
    StoreLock lock(path);
    auto db = std::make_unique<Db>();
    std::string why;
    if (!lock.lockShared(why)) return R::failure(path + ": cannot open the store: " + why);
    OpenOutcome outcome = openPatiently(path, *db, why);
    if (outcome == OpenOutcome::Damaged) {
        db->close();
        if (!lock.lockExclusive(why)) return R::failure(path + ": cannot open the store: " + why);
        // Another copy that found the same damage may have set it aside meanwhile.
        outcome = openPatiently(path, *db, why);
    }
    if (outcome == OpenOutcome::Damaged) {
        db->close();
        std::string asideName, renameWhy;
        if (!setAside(path, asideName, renameWhy)) {
            return R::failure(path + ": damaged (" + why +
                              ") and cannot be moved aside: " + renameWhy);
        }
        logLine(LogLevel::Warn, "store", "%s: damaged (%s); moved to %s, starting with defaults",
                path.c_str(), why.c_str(), asideName.c_str());
        outcome = openPatiently(path, *db, why);
    }
    if (outcome != OpenOutcome::Ready) return R::failure(path + ": cannot open the store: " + why);
    return std::unique_ptr<Store>(new Store(std::move(db), path));
}

std::unique_ptr<Store> Store::openInMemory() {
    auto db = std::make_unique<Db>();
    std::string why;
    if (openChecked(":memory:", *db, why) != OpenOutcome::Ready) {
        // Only an allocation failure gets here; the store then keeps nothing.
        logLine(LogLevel::Error, "store", "in-memory store: %s", why.c_str());
        db->close();
    }
    return std::unique_ptr<Store>(new Store(std::move(db), std::string()));
}

Store::Store(std::unique_ptr<Db> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

Store::~Store() = default;

int32_t Store::getInt(const std::string& key, int32_t defaultValue) const {
    sqlite3_stmt* select = db_->select;
    if (!select) return defaultValue;
    int32_t value = defaultValue;
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(select);
    if (code == SQLITE_ROW && sqlite3_column_type(select, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(select, 0);
        // Only this store writes the file; a value out of range was not written by us.
        if (stored >= std::numeric_limits<int32_t>::min() &&
            stored <= std::numeric_limits<int32_t>::max()) {
            value = static_cast<int32_t>(stored);
        }
    } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
        logLine(LogLevel::Error, "store", "%s: cannot read \"%s\": %s", path_.c_str(), key.c_str(),
                db_->lastError().c_str());
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return value;
}

void Store::setInt(const std::string& key, int32_t value) {
    if (!db_->upsert) return;
    if (upsert(*db_, key, value)) return;
    const std::string why = db_->lastError();
    if (!path_.empty() && moveToMemory(why) && upsert(*db_, key, value)) return;
    logLine(LogLevel::Error, "store", "%s: cannot save \"%s\" = %d: %s", path_.c_str(), key.c_str(),
            value, why.c_str());
}

bool Store::upsert(Db& db, const std::string& key, int32_t value) {
    sqlite3_stmt* statement = db.upsert;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, value);
    const bool saved = stepPatiently(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return saved;
}

bool Store::moveToMemory(const std::string& why) {
    auto memory = std::make_unique<Db>();
    std::string openWhy;
    if (openChecked(":memory:", *memory, openWhy) != OpenOutcome::Ready) return false;
    sqlite3_backup* copy = sqlite3_backup_init(memory->db, "main", db_->db, "main");
    if (!copy) return false;
    sqlite3_backup_step(copy, -1);
    if (sqlite3_backup_finish(copy) != SQLITE_OK) return false;
    logLine(LogLevel::Warn, "store",
            "%s: cannot save (%s); progress is kept only until the game ends", path_.c_str(),
            why.c_str());
    db_ = std::move(memory);
    return true;
}

bool Store::getBool(const std::string& key, bool defaultValue) const {
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

void Store::setBool(const std::string& key, bool value) {
    setInt(key, value ? 1 : 0);
}

void Store::flush() {
    // Every setter already committed durably; folding the log into the main file
    // keeps it small. PASSIVE never waits for the other process.
    if (db_->db)
        sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace loom
