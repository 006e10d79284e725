#include "data/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace loom {

namespace {

// Another copy holds the lock only while it opens the store, for milliseconds. One that
// holds it longer is stopped or stuck, and waiting for it would hang this copy's start.
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kPause = std::chrono::milliseconds(10);

}  // namespace

StoreLock::StoreLock(const std::string& storePath) : path_(storePath + ".lock") {}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool StoreLock::lockShared(std::string& why) {
    return lock(LOCK_SH, why);
}

bool StoreLock::lockExclusive(std::string& why) {
    return lock(LOCK_EX, why);
}

bool StoreLock::lock(int operation, std::string& why) {
    // A link planted at the lock's name would have its target created wherever it points.
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why = path_ + ": " +
              (errno == ELOOP ? "a link, not a lock file; not followed"
                              : std::string(std::strerror(errno)));
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd_, operation | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            why = path_ + ": " + std::strerror(errno);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why = "another copy of the game holds the save file (" + path_ + " locked for over " +
                  std::to_string(kPatience.count()) + " s)";
            return false;
        }
        std::this_thread::sleep_for(kPause);
    }
    return true;
}

}  // namespace loom
