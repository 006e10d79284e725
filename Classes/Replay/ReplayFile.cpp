#include "ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ReplayFile {
namespace {

constexpr char kMagic[4] = {'B', 'R', 'V', 'R'};
// magic, version, body length, packed length
constexpr size_t kHeaderSize = 4 + 2 + 4 + 4;
constexpr size_t kTrailerSize = 4;  // CRC-32
// Far above any real run (an hour of touches every tick); guards the unpacking.
constexpr uint32_t kMaxBody = 16u << 20;

constexpr uint8_t kCleared = 1;
constexpr uint8_t kInvincible = 2;

bool isTouch(ReplayEvent::Kind kind) {
    return kind <= ReplayEvent::Cancelled;
}

class Writer {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) { fixed(v, 2); }
    void u32(uint32_t v) { fixed(v, 4); }
    void u64(uint64_t v) { fixed(v, 8); }
    void varint(uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(v));
    }
    void signedVarint(int64_t v) {
        varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
    }
    std::vector<uint8_t> bytes;

private:
    void fixed(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// Reads little-endian values; any read past the end marks the reader failed.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ == size_; }

    uint8_t u8() { return static_cast<uint8_t>(fixed(1)); }
    uint16_t u16() { return static_cast<uint16_t>(fixed(2)); }
    uint32_t u32() { return static_cast<uint32_t>(fixed(4)); }
    uint64_t u64() { return fixed(8); }
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= size_) break;
            const uint8_t b = data_[pos_++];
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        failed_ = true;
        return 0;
    }
    int64_t signedVarint() {
        const uint64_t v = varint();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }

private:
    uint64_t fixed(int n) {
        if (size_ - pos_ < static_cast<size_t>(n)) {
            failed_ = true;
            pos_ = size_;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_++]) << (8 * i);
        return v;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

std::vector<uint8_t> encodeBody(const Replay& replay) {
    Writer w;
    w.u8(replay.stage);
    w.u64(replay.seed);
    w.u16(replay.frameWidth);
    w.u16(replay.frameHeight);
    w.u32(replay.ticks);
    w.u8(static_cast<uint8_t>((replay.cleared ? kCleared : 0) |
                              (replay.invincible ? kInvincible : 0)));
    w.u64(static_cast<uint64_t>(replay.score));

    w.varint(replay.events.size());
    uint32_t tick = 0;
    int32_t x = 0;
    int32_t y = 0;
    for (const ReplayEvent& e : replay.events) {
        w.varint(e.tick - tick);
        w.u8(e.kind);
        if (isTouch(e.kind)) {
            w.signedVarint(static_cast<int64_t>(e.x64) - x);
            w.signedVarint(static_cast<int64_t>(e.y64) - y);
            x = e.x64;
            y = e.y64;
        }
        tick = e.tick;
    }

    w.varint(replay.digests.size());
    tick = 0;
    for (const ReplayDigest& d : replay.digests) {
        w.varint(d.tick - tick);
        w.u64(d.hash);
        tick = d.tick;
    }
    return std::move(w.bytes);
}

loom::Result<Replay> decodeBody(const std::vector<uint8_t>& body, const std::string& name) {
    auto fail = [&](const std::string& why) {
        return loom::Result<Replay>::failure(name + ": " + why);
    };
    Reader r(body.data(), body.size());
    Replay replay;
    replay.stage = r.u8();
    replay.seed = r.u64();
    replay.frameWidth = r.u16();
    replay.frameHeight = r.u16();
    replay.ticks = r.u32();
    const uint8_t flags = r.u8();
    replay.cleared = (flags & kCleared) != 0;
    replay.invincible = (flags & kInvincible) != 0;
    replay.score = static_cast<int64_t>(r.u64());
    if (r.failed()) return fail("header cut short");
    if (replay.stage < 1 || replay.stage > 3)
        return fail("stage " + std::to_string(replay.stage) + " out of range");
    if (replay.frameWidth == 0 || replay.frameHeight == 0) return fail("empty frame size");

    const uint64_t eventCount = r.varint();
    if (eventCount > body.size()) return fail("event count larger than the file");
    uint64_t tick = 0;
    int64_t x = 0;
    int64_t y = 0;
    replay.events.reserve(eventCount);
    for (uint64_t i = 0; i < eventCount && !r.failed(); ++i) {
        tick += r.varint();
        const uint8_t kind = r.u8();
        if (kind > ReplayEvent::Foreground)
            return fail("event " + std::to_string(i) + " has unknown kind " + std::to_string(kind));
        ReplayEvent e;
        e.tick = static_cast<uint32_t>(tick);
        e.kind = static_cast<ReplayEvent::Kind>(kind);
        if (isTouch(e.kind)) {
            x += r.signedVarint();
            y += r.signedVarint();
            e.x64 = static_cast<int32_t>(x);
            e.y64 = static_cast<int32_t>(y);
        }
        if (tick > replay.ticks)
            return fail("event " + std::to_string(i) + " after the end of the run");
        replay.events.push_back(e);
    }

    const uint64_t digestCount = r.varint();
    if (digestCount > body.size()) return fail("digest count larger than the file");
    tick = 0;
    for (uint64_t i = 0; i < digestCount && !r.failed(); ++i) {
        tick += r.varint();
        replay.digests.push_back({static_cast<uint32_t>(tick), r.u64()});
    }
    if (r.failed()) return fail("body cut short");
    if (!r.atEnd()) return fail("unexpected bytes after the digests");
    return replay;
}

void putU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t getU32(const std::vector<uint8_t>& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    return v;
}

uint32_t crcOf(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

}  // namespace

std::vector<uint8_t> encode(const Replay& replay) {
    const std::vector<uint8_t> body = encodeBody(replay);
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> out(kHeaderSize + packedSize + kTrailerSize);
    compress2(out.data() + kHeaderSize, &packedSize, body.data(), static_cast<uLong>(body.size()),
              Z_BEST_COMPRESSION);
    out.resize(kHeaderSize + packedSize + kTrailerSize);
    std::memcpy(out.data(), kMagic, 4);
    out[4] = static_cast<uint8_t>(kVersion);
    out[5] = static_cast<uint8_t>(kVersion >> 8);
    putU32(out, 6, static_cast<uint32_t>(body.size()));
    putU32(out, 10, static_cast<uint32_t>(packedSize));
    const size_t crcAt = out.size() - kTrailerSize;
    putU32(out, crcAt, crcOf(out.data(), crcAt));
    return out;
}

loom::Result<Replay> decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto fail = [&](const std::string& why) {
        return loom::Result<Replay>::failure(name + ": " + why);
    };
    if (bytes.size() < kHeaderSize + kTrailerSize) return fail("too short to be a replay");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a replay file");
    const uint16_t version = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    if (version != kVersion) {
        return fail("replay format " + std::to_string(version) + " (this build reads " +
                    std::to_string(kVersion) + ")");
    }
    const uint32_t bodySize = getU32(bytes, 6);
    const uint32_t packedSize = getU32(bytes, 10);
    if (kHeaderSize + static_cast<size_t>(packedSize) + kTrailerSize != bytes.size()) {
        return fail("truncated or padded (length fields do not match the file size)");
    }
    const size_t crcAt = bytes.size() - kTrailerSize;
    if (getU32(bytes, crcAt) != crcOf(bytes.data(), crcAt))
        return fail("checksum mismatch (damaged file)");
    if (bodySize > kMaxBody) return fail("body too large");

    std::vector<uint8_t> body(bodySize);
    uLongf unpacked = bodySize;
    if (uncompress(body.data(), &unpacked, bytes.data() + kHeaderSize, packedSize) != Z_OK ||
        unpacked != bodySize) {
        return fail("packed body does not unpack");
    }
    return decodeBody(body, name);
}

loom::Result<Replay> load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return loom::Result<Replay>::failure(path + ": cannot open (" + std::strerror(errno) + ")");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return decode(bytes, path);
}

loom::Result<void> save(const Replay& replay, const std::string& path) {
    auto fail = [&](const std::string& what) {
        return loom::Result<void>::failure(path + ": " + what + " (" + std::strerror(errno) + ")");
    };
    const std::vector<uint8_t> bytes = encode(replay);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("write failed");
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("sync failed");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("rename failed");
    }
    // The rename itself must reach the disk too.
    const std::string folder =
        path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    const int dir =
        ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace ReplayFile
