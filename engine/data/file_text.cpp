#include "data/file_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace loom {

namespace {
constexpr std::uintmax_t kMaxContentBytes = 64u << 20;
}

Result<std::string> readFileText(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return Result<std::string>::failure(path + ": file not found");
    if (!fs::is_regular_file(status)) return Result<std::string>::failure(path + ": not a file");
    const std::uintmax_t bytes = fs::file_size(path, error);
    if (error) return Result<std::string>::failure(path + ": cannot read: " + error.message());
    if (bytes > kMaxContentBytes) {
        return Result<std::string>::failure(path + ": too large (" + std::to_string(bytes) +
                                            " bytes)");
    }

    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<std::string>::failure(path + ": cannot open: " + std::strerror(errno));
    std::string text(static_cast<size_t>(bytes), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return Result<std::string>::failure(path + ": read error");
    return text;
}

}  // namespace loom
