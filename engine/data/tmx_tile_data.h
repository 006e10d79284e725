#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loom {

// Decodes the text of a TMX <data> element into exactly `count` global tile ids.
// encoding: "csv" or "base64"; compression (base64 only): "", "zlib" or "gzip".
// On failure returns false and sets `why` to the reason.
bool decodeTileData(std::string_view text, std::string_view encoding, std::string_view compression,
                    size_t count, std::vector<uint32_t>& gids, std::string& why);

}  // namespace loom
