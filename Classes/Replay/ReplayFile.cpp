/*
 * Turns a Replay into the bytes of a replay file and back, in two layers. For saving, encodeBody()
 * writes the fields through a Writer and pack() compresses and frames the result. For loading,
 * unpack() checks the frame and inflates the body, then decodeBody() reads the fields through a
 * Reader in the order encodeBody() wrote them. The body names no field, so a change of order or
 * width on one side has to be matched on the other. Decoding refuses bad input with a failed
 * result whose message starts with the name the caller gave.
 */
#include "ReplayFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "Utils/Stages.h"
#include "base/frame_limits.h"
#include "data/file_replace.h"
#include "data/file_text.h"
#include "input/touch.h"

namespace ReplayFile {
namespace {

constexpr char kMagic[4] = {'B', 'R', 'V', 'R'};
// magic, version, body length, packed length
constexpr size_t kHeaderSize = 4 + 2 + 4 + 4;
constexpr size_t kTrailerSize = 4;  // CRC-32
// Far above any real run (an hour of touches every tick); guards the unpacking.
constexpr uint32_t kMaxBody = 16u << 20;
// zlib never packs a body to more than about this, so no replay file is larger.
constexpr size_t kMaxFile = kHeaderSize + kMaxBody + (kMaxBody >> 8) + 64 + kTrailerSize;

// These are bits of the one flags byte in the body. decodeBody() ignores the other bits, so a file
// with extra ones set still loads.
constexpr uint8_t kCleared = 1;
constexpr uint8_t kInvincible = 2;

// On a touch's kind: a finger other than the first, whose number follows. Kinds
// with it are unknown to a reader of format 1.
constexpr uint8_t kOtherFinger = 0x80;

// Rests on the order of ReplayEvent::Kind: Began to Cancelled are 0 to 3, Background and
// Foreground 4 and 5. These numbers are also what the file stores, so reordering the enum changes
// the meaning of existing files.
bool isTouch(ReplayEvent::Kind kind) {
    return kind <= ReplayEvent::Cancelled;
}

uint16_t formatOf(const Replay& replay) {
    const bool otherFingers = std::any_of(replay.events.begin(), replay.events.end(),
                                          [](const ReplayEvent& e) { return e.finger != 0; });
    return otherFingers ? kVersion : kOneFingerVersion;
}

// Adds a delta read from the file to a running sum, refusing a sum outside [lo, hi]
// (the file's numbers are anybody's, so the addition itself must not overflow).
template <typename T>
bool addWithin(T& sum, T delta, T lo, T hi) {
    T next;
    // Overflow is tested first, since a wrapped sum could land back inside the range. Both ends
    // are allowed, and `sum` keeps its old value on a refusal.
    if (__builtin_add_overflow(sum, delta, &next) || next < lo || next > hi) return false;
    sum = next;
    return true;
}

// Builds the body in `bytes`, low byte first whatever the machine's own order, because values are
// split by shifting rather than copied from memory.
class Writer {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) { fixed(v, 2); }
    void u32(uint32_t v) { fixed(v, 4); }
    void u64(uint64_t v) { fixed(v, 8); }
    // Seven bits to a byte, lowest first, with the top bit set on every byte but the last. 300
    // becomes 0xAC 0x02, and a value below 128 takes one byte, which is why ticks and positions
    // are stored as small differences.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(v));
    }
    // Moves the sign into the lowest bit so that small negative numbers stay short too: 3 becomes
    // 6 and -3 becomes 5. Without this -3 would be a huge unsigned number of ten bytes.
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
    // Takes at most ten bytes, at shifts 0 to 63. Running out of data, or a tenth byte that still
    // says more follows, marks the reader failed and gives 0.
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
    // Undoes Writer::signedVarint(): for 5 the low bit is set, so 2 is combined with -1 to give
    // -3.
    int64_t signedVarint() {
        const uint64_t v = varint();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }

private:
    uint64_t fixed(int n) {
        // Compares with what is left instead of adding to pos_, which cannot wrap because pos_
        // never passes size_.
        if (size_ - pos_ < static_cast<size_t>(n)) {
            failed_ = true;
            // Moving to the end makes later reads fail as well, so a caller can read a group of
            // fields and ask failed() once after it.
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

// The recorder takes a digest every kDigestInterval ticks of the run, so a replay has
// exactly those. One without them cannot be verified, and one whose declared length goes
// past its digests would be played for as long as it claims with nothing to check.
std::optional<std::string> digestGap(const Replay& replay) {
    // Whole intervals only: 1000 ticks call for three digests, at 300, 600 and 900, and a run of
    // 299 ticks for none.
    const uint32_t expected = replay.ticks / Replay::kDigestInterval;
    // Ticks are compared before the count, so a digest missing from the middle is reported where
    // the sequence first goes wrong.
    for (uint32_t i = 0; i < replay.digests.size() && i < expected; ++i) {
        const uint32_t due = (i + 1) * Replay::kDigestInterval;
        if (replay.digests[i].tick != due) {
            return "digest " + std::to_string(i) + " at tick " +
                   std::to_string(replay.digests[i].tick) + ", expected tick " +
                   std::to_string(due);
        }
    }
    if (replay.digests.size() != expected) {
        return std::to_string(replay.digests.size()) + " digests for " +
               std::to_string(replay.ticks) + " ticks (the recorder writes " +
               std::to_string(expected) + ", one every " + std::to_string(Replay::kDigestInterval) +
               " ticks)";
    }
    return std::nullopt;
}

// The four bytes from `at` must already exist in `out`; nothing is appended and nothing is
// checked.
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

// zlib's crc32 continues from the checksum it is given, and 0 is the value to start from.
uint32_t crcOf(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

}  // namespace

// Events and digests must be in tick order, as the differences are unsigned. An event at tick 8
// after one at 10 would be stored as 4294967294, and the decoder's 64-bit sum would then lie past
// the end of any run.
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
        // Only touches carry a finger. A Moved by finger 2 is written as 0x81 and then 2, while
        // finger 0 is the bare kind, the same bytes as in format 1.
        if (isTouch(e.kind) && e.finger != 0) {
            w.u8(e.kind | kOtherFinger);
            w.varint(e.finger);
        } else {
            w.u8(e.kind);
        }
        if (isTouch(e.kind)) {
            // Widened before subtracting, since two int32_t positions can lie further apart than
            // an int32_t holds. One running position serves all fingers, and lifecycle events
            // leave it alone.
            w.signedVarint(static_cast<int64_t>(e.x64) - x);
            w.signedVarint(static_cast<int64_t>(e.y64) - y);
            x = e.x64;
            y = e.y64;
        }
        tick = e.tick;
    }

    w.varint(replay.digests.size());
    // Digest ticks start again from zero; they do not continue from the last event.
    tick = 0;
    for (const ReplayDigest& d : replay.digests) {
        w.varint(d.tick - tick);
        w.u64(d.hash);
        tick = d.tick;
    }
    // A member is not moved from by a plain return, so without std::move the whole body would be
    // copied.
    return std::move(w.bytes);
}

// The format version does not reach this function: the bit on an event's kind tells it whether a
// finger follows.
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
    // One check covers the 26 bytes of fixed fields, because the failure sticks. It must come
    // before the range checks, or a short file would be reported as having stage 0.
    if (r.failed()) return fail("header cut short");
    if (replay.stage < 1 || replay.stage > kStageCount)
        return fail("stage " + std::to_string(replay.stage) + " out of range");
    // The run is played in the frame it was recorded in, so a frame no run could have
    // had is refused here rather than handed to the renderer.
    if (!loom::isFrameSide(replay.frameWidth) || !loom::isFrameSide(replay.frameHeight)) {
        return fail("frame " + std::to_string(replay.frameWidth) + "x" +
                    std::to_string(replay.frameHeight) + " outside " +
                    std::to_string(loom::kMinFrameSide) + " to " +
                    std::to_string(loom::kMaxFrameSide) + " pixels a side");
    }

    const uint64_t eventCount = r.varint();
    // An event takes at least two bytes, so an honest count never exceeds the body's size. This
    // must precede the reserve, which would otherwise ask for whatever memory the file names.
    if (eventCount > body.size()) return fail("event count larger than the file");
    // 64-bit like x and y, so that addWithin() sees one type for all its arguments.
    constexpr int64_t kMinPoint = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMaxPoint = std::numeric_limits<int32_t>::max();
    uint64_t tick = 0;
    int64_t x = 0;
    int64_t y = 0;
    replay.events.reserve(static_cast<size_t>(eventCount));  // bounded by the file
    for (uint64_t i = 0; i < eventCount && !r.failed(); ++i) {
        const std::string event = "event " + std::to_string(i);
        // An event on replay.ticks itself is accepted: the recorder stamps input with the number
        // of ticks completed, and a run may end before the next one does.
        if (!addWithin<uint64_t>(tick, r.varint(), 0, replay.ticks))
            return fail(event + " after the end of the run");
        uint8_t kind = r.u8();
        uint64_t finger = 0;
        // The bit is taken off only when a touch kind lies under it. On a Background, 0x84, it
        // stays and the byte is refused below as unknown kind 132.
        if ((kind & kOtherFinger) &&
            isTouch(static_cast<ReplayEvent::Kind>(kind & ~kOtherFinger))) {
            kind &= static_cast<uint8_t>(~kOtherFinger);
            finger = r.varint();
            if (finger >= static_cast<uint64_t>(loom::kMaxFingers))
                return fail(event + " has finger " + std::to_string(finger) + " (at most " +
                            std::to_string(loom::kMaxFingers) + " are told apart)");
        }
        if (kind > ReplayEvent::Foreground)
            return fail(event + " has unknown kind " + std::to_string(kind));
        ReplayEvent e;
        e.tick = static_cast<uint32_t>(tick);
        e.kind = static_cast<ReplayEvent::Kind>(kind);
        e.finger = static_cast<uint8_t>(finger);
        if (isTouch(e.kind)) {
            if (!addWithin(x, r.signedVarint(), kMinPoint, kMaxPoint) ||
                !addWithin(y, r.signedVarint(), kMinPoint, kMaxPoint))
                return fail(event + " touches outside any frame");
            e.x64 = static_cast<int32_t>(x);
            e.y64 = static_cast<int32_t>(y);
        }
        replay.events.push_back(e);
    }

    const uint64_t digestCount = r.varint();
    if (digestCount > body.size()) return fail("digest count larger than the file");
    tick = 0;
    for (uint64_t i = 0; i < digestCount && !r.failed(); ++i) {
        if (!addWithin<uint64_t>(tick, r.varint(), 0, replay.ticks))
            return fail("digest " + std::to_string(i) + " after the end of the run");
        replay.digests.push_back({static_cast<uint32_t>(tick), r.u64()});
    }
    // Reads after a failure give zeros, so the last event or digest added may be made up; this
    // check keeps such a replay from being returned.
    if (r.failed()) return fail("body cut short");
    if (!r.atEnd()) return fail("unexpected bytes after the digests");
    if (auto gap = digestGap(replay)) return fail(*gap);
    return replay;
}

// Lays the file out as magic at 0, version at 4, body length at 6, packed length at 10 and the
// packed body from 14, with the checksum last.
std::vector<uint8_t> pack(const std::vector<uint8_t>& body, uint16_t version) {
    // compressBound gives the largest size the packed body can need. compress2 then replaces
    // packedSize with the size used, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> out(kHeaderSize + packedSize + kTrailerSize);
    compress2(out.data() + kHeaderSize, &packedSize, body.data(), static_cast<uLong>(body.size()),
              Z_BEST_COMPRESSION);
    out.resize(kHeaderSize + packedSize + kTrailerSize);
    std::memcpy(out.data(), kMagic, 4);
    out[4] = static_cast<uint8_t>(version);
    out[5] = static_cast<uint8_t>(version >> 8);
    putU32(out, 6, static_cast<uint32_t>(body.size()));
    putU32(out, 10, static_cast<uint32_t>(packedSize));
    // Has to be the last step, as the checksum covers the header fields filled in above.
    const size_t crcAt = out.size() - kTrailerSize;
    putU32(out, crcAt, crcOf(out.data(), crcAt));
    return out;
}

loom::Result<std::vector<uint8_t>> unpack(const std::vector<uint8_t>& bytes,
                                          const std::string& name) {
    auto fail = [&](const std::string& why) {
        return loom::Result<std::vector<uint8_t>>::failure(name + ": " + why);
    };
    // At least 18 bytes from here on, so the fixed offsets read below exist.
    if (bytes.size() < kHeaderSize + kTrailerSize) return fail("too short to be a replay");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a replay file");
    const uint16_t version = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    // Judged before the lengths and checksum, so a file of a later format is reported as that and
    // not as damaged.
    if (version < kOneFingerVersion || version > kVersion) {
        return fail("replay format " + std::to_string(version) + " (this build reads " +
                    std::to_string(kOneFingerVersion) + " to " + std::to_string(kVersion) + ")");
    }
    const uint32_t bodySize = getU32(bytes, 6);
    const uint32_t packedSize = getU32(bytes, 10);
    if (kHeaderSize + static_cast<size_t>(packedSize) + kTrailerSize != bytes.size()) {
        return fail("truncated or padded (length fields do not match the file size)");
    }
    const size_t crcAt = bytes.size() - kTrailerSize;
    if (getU32(bytes, crcAt) != crcOf(bytes.data(), crcAt))
        return fail("checksum mismatch (damaged file)");
    // A matching checksum does not limit what the length field says, so the size is bounded before
    // memory is set aside for it.
    if (bodySize > kMaxBody) return fail("body too large");

    std::vector<uint8_t> body(bodySize);
    // Goes in as the room available and comes back as the bytes produced. A stream that ends early
    // can still return Z_OK, hence the second comparison.
    uLongf unpacked = bodySize;
    if (uncompress(body.data(), &unpacked, bytes.data() + kHeaderSize, packedSize) != Z_OK ||
        unpacked != bodySize) {
        return fail("packed body does not unpack");
    }
    return body;
}

std::vector<uint8_t> encode(const Replay& replay) {
    return pack(encodeBody(replay), formatOf(replay));
}

loom::Result<Replay> decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto body = unpack(bytes, name);
    // The message already starts with the name, so it is passed on unchanged.
    if (!body) return loom::Result<Replay>::failure(body.error());
    return decodeBody(body.value(), name);
}

loom::Result<Replay> load(const std::string& path) {
    auto bytes = loom::readWholeFile(path, kMaxFile);
    if (!bytes) return loom::Result<Replay>::failure(bytes.error());
    return decode(std::vector<uint8_t>(bytes->begin(), bytes->end()), path);
}

loom::Result<void> save(const Replay& replay, const std::string& path) {
    const std::vector<uint8_t> bytes = encode(replay);
    return loom::replaceFile(path, bytes.data(), bytes.size());
}

}  // namespace ReplayFile
