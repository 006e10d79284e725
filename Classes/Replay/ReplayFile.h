#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Replay.h"
#include "base/result.h"

// The replay file: "BRVR", a format version, the zlib-packed body and a CRC-32
// over everything before it. A damaged file is refused with the reason.
namespace ReplayFile {

// Format 1 holds the touches of one finger; format 2 adds those of fingers beside it.
// A file is written in the oldest format that holds it: a run played with one finger
// reads in every build, and a build that knows only format 1 refuses one with two.
constexpr uint16_t kOneFingerVersion = 1;
constexpr uint16_t kVersion = 2;

std::vector<uint8_t> encode(const Replay& replay);
// `name` says which file the bytes came from in messages.
loom::Result<Replay> decode(const std::vector<uint8_t>& bytes, const std::string& name);

// The two layers of decode() and encode(), apart for the tools and the fuzz target: the
// body's fields, and the framing around the packed body.
std::vector<uint8_t> encodeBody(const Replay& replay);
loom::Result<Replay> decodeBody(const std::vector<uint8_t>& body, const std::string& name);
std::vector<uint8_t> pack(const std::vector<uint8_t>& body, uint16_t version);
loom::Result<std::vector<uint8_t>> unpack(const std::vector<uint8_t>& bytes,
                                          const std::string& name);

// Reads only a regular file, and only up to a size no replay reaches.
loom::Result<Replay> load(const std::string& path);
// Written to a temporary file beside `path`, synced, then renamed over it, so a
// crash leaves either the old file or the new one.
loom::Result<void> save(const Replay& replay, const std::string& path);

}  // namespace ReplayFile
