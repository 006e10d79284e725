// Writes a damaged copy of a replay, to show that verification notices:
//   move  from a touch in the middle of the run on, the finger three points further
//         right (steering is relative, so this is one drag three points longer);
//         the touch is one that drags left by three points or more, so the ship is not
//         held at the right edge and the longer drag must move it; prints its tick;
//   cut   the file cut in half;
//   flip  one byte of the checksum turned over.
// Usage: replay_tamper move|cut|flip IN OUT
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Replay/ReplayFile.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "replay_tamper: %s\n", message.c_str());
    return 2;
}

int moveOneTouch(const std::string& in, const std::string& out) {
    auto replay = ReplayFile::load(in);
    if (!replay) return fail(replay.error());
    auto& events = replay->events;
    constexpr int32_t kThreePoints = 3 * 64;
    for (size_t i = std::max<size_t>(events.size() / 2, 1); i < events.size(); ++i) {
        if (events[i].kind != ReplayEvent::Moved) continue;
        if (events[i].x64 - events[i - 1].x64 > -kThreePoints) continue;
        for (size_t later = i; later < events.size(); ++later) events[later].x64 += kThreePoints;
        if (auto saved = ReplayFile::save(replay.value(), out); !saved) return fail(saved.error());
        std::printf("%u\n", events[i].tick);
        return 0;
    }
    return fail(in + ": no touch to move");
}

int damageBytes(const std::string& mode, const std::string& in, const std::string& out) {
    std::ifstream file(in, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.empty()) return fail(in + ": cannot read");
    if (mode == "cut") {
        bytes.resize(bytes.size() / 2);
    } else {
        bytes.back() = static_cast<char>(~bytes.back());
    }
    std::ofstream(out, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "move") return moveOneTouch(argv[2], argv[3]);
    if (mode == "cut" || mode == "flip") return damageBytes(mode, argv[2], argv[3]);
    std::fprintf(stderr, "usage: replay_tamper move|cut|flip IN OUT\n");
    return 2;
}
