/*
 * Swaps in new file contents through a temporary file and a rename. The order matters: write,
 * sync, close, rename, then sync the folder, so the name never points at data that has not been
 * synced. A failure up to the rename removes the temporary file and leaves the target as it was.
 */
#include "data/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace loom {

namespace {

// Fresh names to try before giving up; each is taken only if nothing has that name.
constexpr int kNameTries = 64;

// "data/a.sav" gives "data", "/a.sav" gives "/", and a bare "a.sav" gives the current folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates "<path>.<random>.tmp" exclusively; returns the descriptor or -1 with errno set.
int createTemporary(const std::string& path, std::string& temp) {
    std::random_device entropy;
    for (int i = 0; i < kNameTries; ++i) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(entropy()));
        temp = path + suffix;
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name clash is worth another try; other errors go straight back to the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        // A signal interrupted the call before it wrote anything, so the same bytes are offered
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        // write may take less than asked: if 60 of 100 bytes go out, the next pass offers the 40
        // from offset 60.
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Result<void> replaceFile(const std::string& path, const void* data, size_t size) {
    auto fail = [&](const std::string& what) {
        return Result<void>::failure(path + ": " + what + " (" + std::strerror(errno) + ")");
    };
    struct stat info {};
    // lstat does not follow links, so a symlink passes here and the rename later replaces the link
    // itself, not its target.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return Result<void>::failure(path + ": not a regular file; not replaced");

    std::string temp;
    const int fd = createTemporary(path, temp);
    if (fd < 0) return fail("cannot create a temporary file");
    const char* failure = nullptr;
    if (!writeAll(fd, data, size)) {
        failure = "write failed";
    } else if (::fsync(fd) != 0) {
        failure = "sync failed";
    }
    // close and unlink may overwrite errno, so the reason is kept for the message.
    int why = errno;
    // A full disk may show only here, when the last of the data is written out.
    if (::close(fd) != 0 && !failure) {
        failure = "close failed";
        why = errno;
    }
    if (failure) {
        ::unlink(temp.c_str());
        errno = why;
        return fail(failure);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return fail("rename failed");
    }
    // The rename itself must reach the disk too.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace loom
