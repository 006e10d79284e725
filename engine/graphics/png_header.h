#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace loom {

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The width and height a PNG's header declares, read before any decoding (which would
// allocate for them); nothing when the bytes do not start like a PNG.
std::optional<PngSize> readPngSize(std::string_view bytes);

}  // namespace loom
