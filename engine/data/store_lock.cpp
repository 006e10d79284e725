#include "data/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace loom {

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
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    int code = -1;
    if (fd_ >= 0) {
        do {
            code = ::flock(fd_, operation);
        } while (code != 0 && errno == EINTR);
    }
    if (code != 0) why = path_ + ": " + std::strerror(errno);
    return code == 0;
}

}  // namespace loom
