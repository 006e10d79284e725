#pragma once

#include <string>

namespace loom {

// The lock copies of the game take on "<store>.lock" while they open a store file. They
// share it to open and check the file; a copy that finds the file damaged takes it alone
// to set the file aside. So no other copy holds a connection to the damaged file then:
// one that did would read the fresh store's write-ahead log through it and write into
// the file set aside. The lock file itself never moves, so every copy locks the same one
// (a lock on the store file would move with it, and closing a descriptor of the store
// file would drop the locks SQLite holds on it in this process).
class StoreLock {
public:
    explicit StoreLock(const std::string& storePath);
    ~StoreLock();  // releases the lock
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Both wait until the lock is held, but only a few seconds: on failure `why` names the
    // lock file and the reason (another copy holding it, stopped or stuck).
    bool lockShared(std::string& why);
    // Trading a shared lock for this one is not atomic: another copy may take the lock
    // in between, so look at the store again once it is held.
    bool lockExclusive(std::string& why);

private:
    bool lock(int operation, std::string& why);
    std::string path_;
    int fd_ = -1;
};

}  // namespace loom
