#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Replay.h"
#include "base/result.h"

// The replay file: "BRVR", a format version, the zlib-packed body and a CRC-32
// over everything before it. A damaged file is refused with the reason.
namespace ReplayFile {

constexpr uint16_t kVersion = 1;

std::vector<uint8_t> encode(const Replay& replay);
// `name` says which file the bytes came from in messages.
loom::Result<Replay> decode(const std::vector<uint8_t>& bytes, const std::string& name);

loom::Result<Replay> load(const std::string& path);
// Written to a temporary file beside `path`, synced, then renamed over it, so a
// crash leaves either the old file or the new one.
loom::Result<void> save(const Replay& replay, const std::string& path);

}  // namespace ReplayFile
