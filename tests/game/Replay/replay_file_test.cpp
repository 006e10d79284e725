// A replay file must come back exactly as written, and a damaged one must be
// refused with a reason instead of playing something else.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Replay/ReplayFile.h"
#include "Replay/ReplayLibrary.h"
#include "temp_folder.h"

namespace {

Replay sampleReplay() {
    Replay r;
    r.stage = 2;
    r.seed = 0x1234'5678'9abc'def0ull;
    r.frameWidth = 768;
    r.frameHeight = 1024;
    r.ticks = 9000;
    r.cleared = true;
    r.invincible = true;
    r.score = 100;
    r.events = {{0, ReplayEvent::Began, 160 * 64, 100 * 64},
                {3, ReplayEvent::Ended, 160 * 64, 100 * 64},
                {120, ReplayEvent::Began, 10 * 64 + 1, -5 * 64},
                {121, ReplayEvent::Moved, 12 * 64, -4 * 64},
                {500, ReplayEvent::Background, 0, 0},
                {900, ReplayEvent::Foreground, 0, 0},
                {8999, ReplayEvent::Ended, 300 * 64, 600 * 64}};
    for (uint32_t t = 300; t <= 9000; t += 300) r.digests.push_back({t, t * 0x9e3779b97f4a7c15ull});
    return r;
}

TEST(ReplayFileTest, RoundTripsEveryField) {
    const Replay original = sampleReplay();
    auto decoded = ReplayFile::decode(ReplayFile::encode(original), "sample.brvr");
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), original);
}

// A run with fingers beside the first keeps which finger each touch was, in format 2; a
// run of one finger is written in format 1 as before, so older builds still read it, and
// the committed recordings come out of the writer byte for byte as they are.
TEST(ReplayFileTest, OnlyARunWithASecondFingerNeedsTheNewerFormat) {
    auto formatOf = [](const std::vector<uint8_t>& bytes) { return bytes[4] | (bytes[5] << 8); };
    Replay twoFingers = sampleReplay();
    twoFingers.events.insert(twoFingers.events.begin() + 4,
                             {{130, ReplayEvent::Began, 200 * 64, 50 * 64, 1},
                              {131, ReplayEvent::Moved, 201 * 64, 50 * 64, 9},
                              {132, ReplayEvent::Cancelled, 201 * 64, 51 * 64, 1}});
    const std::vector<uint8_t> bytes = ReplayFile::encode(twoFingers);
    EXPECT_EQ(formatOf(bytes), 2);
    auto decoded = ReplayFile::decode(bytes, "two.brvr");
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), twoFingers);
    EXPECT_EQ(formatOf(ReplayFile::encode(sampleReplay())), 1);

    for (int stage = 1; stage <= 3; ++stage) {
        const std::string path =
            std::string(COMMITTED_REPLAYS_DIR) + "/stage_" + std::to_string(stage) + ".brvr";
        SCOPED_TRACE(path);
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(file), {}};
        auto replay = ReplayFile::decode(committed, path);
        ASSERT_TRUE(replay) << replay.error();
        EXPECT_EQ(ReplayFile::encode(replay.value()), committed);
    }
}

TEST(ReplayFileTest, DamagedBytesAreRefusedWithTheReason) {
    const std::vector<uint8_t> good = ReplayFile::encode(sampleReplay());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::vector<uint8_t> notOurs = good;
    notOurs[0] = 'X';
    std::vector<uint8_t> future = good;
    future[4] = 9;
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"cut by one byte", truncated, "truncated"},
        {"one bit flipped", flipped, "checksum"},
        {"other magic", notOurs, "not a replay"},
        {"newer format", future, "format 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = ReplayFile::decode(c.bytes, "run.brvr");
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().find("run.brvr: "), std::string::npos) << decoded.error();
        EXPECT_NE(decoded.error().find(c.reason), std::string::npos) << decoded.error();
    }
}

// Two copies of the game ending a run at the same moment write the same name: each write
// must succeed and leave a whole replay, with no temporary file behind.
TEST(ReplayFileTest, WritersOfOneNameAtOnceEachLeaveAWholeFile) {
    const loom::test::TempFolder folder;
    const std::string path = folder.file("stage_1_last.brvr");
    constexpr int kWrites = 40;
    std::vector<std::string> failures[2];
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&, w] {
            Replay replay = sampleReplay();
            replay.score = w;
            for (int i = 0; i < kWrites; ++i) {
                if (auto saved = ReplayFile::save(replay, path); !saved)
                    failures[w].push_back(saved.error());
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_TRUE(failures[0].empty() && failures[1].empty())
        << (failures[0].empty() ? failures[1] : failures[0]).front();
    auto kept = ReplayFile::load(path);
    ASSERT_TRUE(kept) << kept.error();
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(ReplayFileTest, LibraryKeepsTheLastRunAndTheBestOne) {
    const loom::test::TempFolder folder;
    ReplayLibrary library(folder.path());

    Replay good = sampleReplay();
    good.invincible = false;
    good.score = 80;
    ASSERT_TRUE(library.keep(good));
    Replay worse = good;
    worse.score = 40;
    ASSERT_TRUE(library.keep(worse));
    Replay unharmed = good;
    unharmed.invincible = true;
    unharmed.score = 100;
    ASSERT_TRUE(library.keep(unharmed));

    EXPECT_EQ(ReplayFile::load(library.lastPath(2))->score, 100);
    EXPECT_EQ(ReplayFile::load(library.bestPath(2))->score, 80);

    // A damaged best is replaced by the next run rather than blocking it.
    {
        std::FILE* f = std::fopen(library.bestPath(2).c_str(), "wb");
        std::fputs("junk", f);
        std::fclose(f);
    }
    ASSERT_TRUE(library.keep(worse));
    EXPECT_EQ(ReplayFile::load(library.bestPath(2))->score, 40);
}

}  // namespace
