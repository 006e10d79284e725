/*
 * Checks Store from the caller's side: typed reads and writes, survival of a killed writer,
 * damaged files, read-only files and places where no store can be made. Tests work on real files
 * in a TempFolder, usually closing a store and opening the same path again to see what reached the
 * disk. LogCapture counts the warnings raised on the way, so a capture has to exist before the
 * open it observes. openOrFail and setAsideFiles serve several tests, while NotRoot makes file
 * modes count even when the tests run as root.
 */
#include "data/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "child_process.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace loom {
namespace {

namespace fs = std::filesystem;

// Uses EXPECT because a fatal ASSERT returns without a value and cannot stand in a function that
// returns one. A failed open is recorded and yields null, which the caller has to check before
// using the store.
std::unique_ptr<Store> openOrFail(const std::string& path) {
    auto store = Store::open(path);
    EXPECT_TRUE(store.ok()) << store.error();
    return store.ok() ? std::move(store.value()) : nullptr;
}

// Files beside `path` whose names start with "<store>.damaged-".
std::vector<fs::path> setAsideFiles(const std::string& path) {
    std::vector<fs::path> found;
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name. Names containing "-wal" are
        // skipped, so a log set aside with its store is not counted as a second damaged store.
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(Store, TypedValuesWithDefaultsOnDiskAndInMemory) {
    test::TempFolder folder;
    // The test makes neither "nested" nor "save", so open has to create both folders.
    std::unique_ptr<Store> onDisk = openOrFail(folder.file("nested/save/brevlin.db"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->getPath(), folder.file("nested/save/brevlin.db"));
    std::unique_ptr<Store> inMemory = Store::openInMemory();
    for (Store* store : {onDisk.get(), inMemory.get()}) {
        EXPECT_EQ(store->getInt("Brevlin_playCount", 0), 0);
        // Reading the missing key again with another default shows that the first read did not
        // store its 0.
        EXPECT_EQ(store->getInt("Brevlin_playCount", -7), -7);
        EXPECT_TRUE(store->getBool("sound_state", true));
        store->setInt("Brevlin_playCount", 3);
        store->setInt("Brevlin_playCount", 4);
        store->setInt("Brevlin_BestScore_Point_-1", INT32_MIN);
        store->setInt("Brevlin_BestScore_Point_10", INT32_MAX);
        store->setBool("sound_state", false);
        store->flush();
        EXPECT_EQ(store->getInt("Brevlin_playCount", 0), 4);
        EXPECT_EQ(store->getInt("Brevlin_BestScore_Point_-1", 0), INT32_MIN);
        EXPECT_EQ(store->getInt("Brevlin_BestScore_Point_10", 0), INT32_MAX);
        EXPECT_FALSE(store->getBool("sound_state", true));
        // Both types share one set of keys: a stored false reads back as the integer 0, not as the
        // default 9.
        EXPECT_EQ(store->getInt("sound_state", 9), 0);
    }
}

// Killed with the store open, with the log folded into the file by a flush and without.
TEST(Store, AWriteSurvivesItsProcessBeingKilled) {
    for (bool flushed : {false, true}) {
        SCOPED_TRACE(flushed ? "flushed" : "not flushed");
        test::TempFolder folder;
        const std::string path = folder.file("brevlin.db");
        test::IntPipe done;
        // The child's return value becomes its exit status, so a failed open ends it with 2 and
        // the parent never receives the message it waits for.
        const pid_t writer = test::forkChild([&] {
            done.becomeWriter();
            auto store = Store::open(path);
            if (!store) return 2;
            store.value()->setInt("Brevlin_CurrentStageNumber", 2);
            store.value()->setBool("music_state", false);
            if (flushed) store.value()->flush();
            // Sent only after the setters, and the flush if there is one, have returned. The
            // parent therefore cannot kill the child before the writes it checks were made.
            done.send(1);
            pause();  // killed here, with the store still open
            return 0;
        });
        done.becomeReader();
        int signal = 0;
        ASSERT_TRUE(done.receive(signal));
        kill(writer, SIGKILL);
        // SIGKILL is 9, so 137 is expected; a child that ended by itself would give its own status
        // instead. Waiting also ensures the writer is gone before the file is reopened.
        EXPECT_EQ(test::waitChild(writer), 128 + SIGKILL);

        std::unique_ptr<Store> store = openOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("Brevlin_CurrentStageNumber", 0), 2);
        EXPECT_FALSE(store->getBool("music_state", true));
    }
}

// A store file written by us, then cut short: the tail pages of the table are gone.
std::string truncatedStore(const test::TempFolder& folder) {
    const std::string source = folder.file("whole.db");
    {
        // The inner block destroys the store before its file is read. The name whole.db keeps this
        // source apart from the brevlin.db that the caller is about to write.
        std::unique_ptr<Store> store = openOrFail(source);
        for (int i = 0; i < 400; ++i) store->setInt("key_with_a_long_name_" + std::to_string(i), i);
    }
    std::string bytes = folder.read("whole.db");
    return bytes.substr(0, bytes.size() / 2);
}

TEST(Store, DamagedFileIsSetAsideOnceAndPlayStartsFromDefaults) {
    // The bytes are produced by a function because the truncated case needs a folder in which to
    // build a real store first.
    struct Case {
        const char* what;
        std::function<std::string(const test::TempFolder&)> bytes;
    };
    const Case cases[] = {
        {"garbage", [](const test::TempFolder&) { return std::string(3000, '\x5a'); }},
        {"text file", [](const test::TempFolder&) { return std::string("best=100\n"); }},
        {"truncated store", truncatedStore},
        {"header only",
         [](const test::TempFolder&) { return std::string("SQLite format 3\0", 16); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::string path = folder.file("brevlin.db");
        const std::string damaged = c.bytes(folder);
        folder.write("brevlin.db", damaged);
        folder.write("brevlin.db-wal", std::string(64, '\x01'));  // a stale log must go too

        test::LogCapture log;
        std::unique_ptr<Store> store = openOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(log.count(LogLevel::Warn), 1u) << log.dump();
        // With the total above also 1, this proves that the single warning is the one naming the
        // path.
        EXPECT_EQ(log.count(LogLevel::Warn, path), 1u) << log.dump();
        EXPECT_EQ(store->getInt("Brevlin_playCount", 0), 0);
        store->setInt("Brevlin_playCount", 1);

        const std::vector<fs::path> aside = setAsideFiles(path);
        ASSERT_EQ(aside.size(), 1u);
        // The file set aside must hold the original bytes unchanged.
        EXPECT_EQ(folder.read(aside[0].filename().string()), damaged);
        EXPECT_NE(log.dump().find(aside[0].string()), std::string::npos) << log.dump();

        // Closes the first store before the path is opened again; assigning directly would open
        // the second while the first was still alive.
        store.reset();
        store = openOrFail(path);
        EXPECT_EQ(store->getInt("Brevlin_playCount", 0), 1);
        // The same capture covers both opens, so a count still at 1 means the second found nothing
        // to report.
        EXPECT_EQ(log.count(LogLevel::Warn), 1u) << log.dump();
    }
}

TEST(Store, EmptyFileAndHealthyFileOpenWithoutWarning) {
    test::TempFolder folder;
    folder.write("empty.db", "");
    test::LogCapture log;
    // A file of zero bytes is treated as a new store, not as damage.
    std::unique_ptr<Store> store = openOrFail(folder.file("empty.db"));
    ASSERT_TRUE(store);
    EXPECT_EQ(log.count(LogLevel::Warn), 0u) << log.dump();
    EXPECT_TRUE(setAsideFiles(folder.file("empty.db")).empty());
}

// While alive, this process acts as a user other than root, whom no file's mode stops.
class NotRoot {
public:
    // Only the effective user changes. The real user stays root, which is what lets the destructor
    // switch back.
    NotRoot() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(::seteuid(kNobody), 0);
        }
    }
    ~NotRoot() {
        if (wasRoot_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    // A copy would restore root when it was destroyed, while the first object was still meant to
    // be in force.
    NotRoot(const NotRoot&) = delete;
    NotRoot& operator=(const NotRoot&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
};

// A save file the player may read but not write: it opens, the run's values are kept in
// memory after one warning, and the file is left as it was.
TEST(Store, AFileThatRefusesWritesIsLeftAsItIsAndTheRunGoesOnInMemory) {
    test::TempFolder folder;
    const std::string path = folder.file("brevlin.db");
    {
        std::unique_ptr<Store> store = openOrFail(path);
        ASSERT_TRUE(store);
        store->setInt("Brevlin_playCount", 7);
        store->setInt("Brevlin_BestScore_Point_1", 40);
    }
    const std::string before = folder.read("brevlin.db");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder.path(), fs::perms::all);  // the reader makes its journal files
    const test::LogCapture log;
    {
        // Declared before the store so that it is destroyed after it: closing the store also
        // happens without root's rights.
        const NotRoot someoneElse;
        std::unique_ptr<Store> store = openOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("Brevlin_playCount", 0), 7);
        store->setInt("Brevlin_playCount", 8);
        store->setInt("Brevlin_BestScore_Point_2", 55);
        store->setBool("sound_state", false);
        EXPECT_EQ(store->getInt("Brevlin_playCount", 0), 8);
        EXPECT_EQ(store->getInt("Brevlin_BestScore_Point_1", 0), 40);
        EXPECT_EQ(store->getInt("Brevlin_BestScore_Point_2", 0), 55);
        EXPECT_FALSE(store->getBool("sound_state", true));
    }
    // Three setters ran, yet one warning is expected, so later refused writes must stay silent.
    EXPECT_EQ(log.count(LogLevel::Warn, path + ": cannot save ("), 1u) << log.dump();
    EXPECT_EQ(log.count(LogLevel::Warn, "progress is kept only until the game ends"), 1u)
        << log.dump();
    EXPECT_EQ(log.count(LogLevel::Error), 0u) << log.dump();
    EXPECT_EQ(folder.read("brevlin.db"), before);
}

TEST(Store, UnwritablePlacesAreAFailureTheCallerCanReport) {
    test::TempFolder folder;
    folder.write("file", "not a folder");
    // Writing a file inside "brevlin.db.lock" makes that name a folder, so it cannot be opened as
    // the lock file.
    folder.write("brevlin.db.lock/in-the-way", "");  // the lock file's name taken by a folder
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder.file("file/save/brevlin.db"), "cannot create the folder"},
        {folder.file("brevlin.db"), folder.file("brevlin.db.lock") + ": Is a directory"},
    };
    for (const auto& c : cases) {
        auto store = Store::open(c.path);
        ASSERT_FALSE(store.ok()) << c.path;
        // The message must begin with the path asked for, even when the reason concerns another
        // file such as the lock.
        EXPECT_EQ(store.error().rfind(c.path + ": ", 0), 0u) << store.error();
        EXPECT_NE(store.error().find(c.reason), std::string::npos) << store.error();
    }
}

}  // namespace
}  // namespace loom
