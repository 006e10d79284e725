#include "graphics/png_header.h"

namespace loom {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// The signature, then the first chunk, which must be IHDR: its length and type, and
// then the width and the height.
constexpr size_t kTypeAt = 12;
constexpr size_t kWidthAt = 16;
constexpr size_t kHeightAt = 20;
constexpr size_t kHeaderBytes = 24;

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

std::optional<PngSize> readPngSize(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes || bytes.substr(0, kSignature.size()) != kSignature ||
        bytes.substr(kTypeAt, 4) != "IHDR") {
        return std::nullopt;
    }
    return PngSize{bigEndian32(bytes, kWidthAt), bigEndian32(bytes, kHeightAt)};
}

}  // namespace loom
