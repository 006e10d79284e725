/*
 * Turns the text of a tile layer into 32-bit ids by one of two routes. CSV text is parsed number
 * by number; base64 text becomes bytes, is inflated if it was compressed, and is then read four
 * bytes at a time. A step that fails returns false with its reason in `why`, which the entry point
 * passes on unchanged. The count check at the end serves both routes, so success means exactly the
 * requested number of ids. After a failure `gids` may hold leftovers and should not be used.
 */
#include "data/tmx_tile_data.h"

#include <zlib.h>

#include <charconv>
#include <limits>

namespace loom {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Stops at the first bad value. Too few values is not an error here: the caller's final count
// check catches that.
bool decodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& gids, std::string& why) {
    gids.clear();
    gids.reserve(count);
    size_t pos = 0;
    while (true) {
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        if (pos == text.size()) break;  // Tiled ends rows with a comma: a last empty value is fine
        uint32_t gid = 0;
        // Parsing into an unsigned type accepts no sign and no leading blanks, and reports
        // overflow, so "-1" and "4294967296" both fail here.
        auto [stop, error] = std::from_chars(text.data() + pos, text.data() + text.size(), gid);
        if (error != std::errc()) {
            why = "value " + std::to_string(gids.size() + 1) + " is not a tile id";
            return false;
        }
        // Tested only after another number has been parsed, so a trailing comma after the last
        // tile passes but one more id does not.
        if (gids.size() == count) {
            why = "more than " + std::to_string(count) + " tiles";
            return false;
        }
        gids.push_back(gid);
        pos = static_cast<size_t>(stop - text.data());
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        if (pos == text.size()) break;
        if (text[pos] != ',') {
            why = "unexpected '" + std::string(1, text[pos]) + "' after value " +
                  std::to_string(gids.size());
            return false;
        }
        ++pos;
    }
    return true;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Each digit adds six bits, and a byte is taken from the top as soon as eight are waiting. "AQAA"
// holds the digits 0, 16, 0, 0 and gives the bytes 1, 0, 0. Bits left over at the end are dropped.
bool decodeBase64(std::string_view text, std::string& bytes, std::string& why) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isBlank(c)) continue;
        // After the first '=' only blanks and more '=' may follow; a later digit is reported as
        // unexpected.
        if (c == '=') {
            padding = true;
            continue;
        }
        const int digit = base64Digit(c);
        if (digit < 0 || padding) {
            why = "base64: unexpected character at offset " + std::to_string(i);
            return false;
        }
        // Bits already written out simply shift off the top; at most six unused ones remain
        // between rounds, so 32 bits are ample.
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<char>((bits >> bitCount) & 0xffu));
        }
    }
    return true;
}

// Inflates zlib or gzip data (inflateInit2's 15 + 32 detects which) into exactly
// `expected` bytes; more or less is an error.
bool inflateExactly(const std::string& packed, size_t expected, std::string& bytes,
                    std::string& why) {
    // zlib counts its buffers in uInt. The second test uses >= because the output buffer is one
    // byte larger than `expected`.
    if (packed.size() > std::numeric_limits<uInt>::max() ||
        expected >= std::numeric_limits<uInt>::max()) {
        why = "compressed data too large";
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        why = "cannot start decompression";
        return false;
    }
    // One spare byte tells "exactly enough" from "too much".
    bytes.assign(expected + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    // All input and output space is supplied at once, so a single call must reach the end of the
    // stream. For 400 expected bytes the buffer has 401. A stream ending short, or exactly at 401,
    // still counts as ended here and is rejected by the caller's size checks.
    const int code = inflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (code != Z_STREAM_END) {
        why = produced > expected     ? "decompressed data longer than the layer"
              : code == Z_BUF_ERROR   ? "compressed data ends early"
              : stream.msg != nullptr ? std::string("corrupt compressed data: ") + stream.msg
                                      : "corrupt compressed data";
        return false;
    }
    bytes.resize(produced);
    return true;
}

}  // namespace

bool decodeTileData(std::string_view text, std::string_view encoding, std::string_view compression,
                    size_t count, std::vector<uint32_t>& gids, std::string& why) {
    if (encoding == "csv") {
        if (!compression.empty()) {
            why = "csv data cannot be compressed";
            return false;
        }
        if (!decodeCsv(text, count, gids, why)) return false;
    } else if (encoding == "base64") {
        std::string bytes;
        if (!decodeBase64(text, bytes, why)) return false;
        if (compression == "zlib" || compression == "gzip") {
            // The input needs its own string, because the inflater overwrites `bytes` before it
            // reads.
            std::string packed = std::move(bytes);
            if (!inflateExactly(packed, count * 4, bytes, why)) return false;
        } else if (!compression.empty()) {
            why = "compression \"" + std::string(compression) + "\" is not supported";
            return false;
        }
        if (bytes.size() % 4 != 0) {
            why = "data is " + std::to_string(bytes.size()) + " bytes, not whole tile ids";
            return false;
        }
        gids.resize(bytes.size() / 4);
        for (size_t i = 0; i < gids.size(); ++i) {
            // Ids are stored lowest byte first; assembling them by hand works on any host byte
            // order. The bytes 01 00 00 80 give 0x80000001, tile 1 with the top flip bit set.
            // Reading through unsigned char prevents sign extension.
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
            gids[i] =
                uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
        }
    } else {
        why = "encoding \"" + std::string(encoding) + "\" is not supported";
        return false;
    }
    if (gids.size() != count) {
        why = std::to_string(gids.size()) + " tiles where the layer has " + std::to_string(count);
        return false;
    }
    return true;
}

}  // namespace loom
