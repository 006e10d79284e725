#include "data/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace loom {

namespace {

constexpr std::uintmax_t kMaxContentBytes = 64u << 20;

// Closes the descriptor when it goes.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Result<std::string> readWholeFile(const std::string& path, std::uintmax_t maxBytes) {
    using R = Result<std::string>;
    // Non-blocking, so a pipe or a device with no writer cannot stall the open; the type
    // is checked on the open descriptor, so the file cannot be swapped after the check.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return R::failure(path + ": file not found");
        return R::failure(path + ": cannot open: " + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return R::failure(path + ": cannot read: " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return R::failure(path + ": not a file");
    const auto bytes = static_cast<std::uintmax_t>(info.st_size);
    if (bytes > maxBytes) {
        return R::failure(path + ": too large (" + std::to_string(bytes) + " bytes, at most " +
                          std::to_string(maxBytes) + ")");
    }

    // A file that grows while it is read is cut at the size it had.
    std::string text(static_cast<size_t>(bytes), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return R::failure(path + ": read error: " + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    return text;
}

Result<std::string> readFileText(const std::string& path) {
    return readWholeFile(path, kMaxContentBytes);
}

}  // namespace loom
