// One seed, one game: the same seed and touches played through libbrevlin.so from a
// JVM and through the desktop program give the same run, and what the library kept
// plays back in the desktop program digest for digest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Replay/ReplayFile.h"
#include "jvm.h"
#include "library_host.h"
#include "program_run.h"
#include "temp_folder.h"

namespace {

using bridge_test::callStaticVoid;
using bridge_test::kNative;
using loom::test::ErrorStream;
using loom::test::runProgram;
using loom::test::TempFolder;

constexpr int kFrameW = 640;
constexpr int kFrameH = 1136;
// The frame's design height in points (320 points wide).
constexpr float kDesignH = 568.0f;
constexpr float kPixelsPerPoint = kFrameW / 320.0f;
// Far past the end of every scripted run: a ship left alone is shot down well before.
constexpr int kMaxTicks = 60 * 90;

// One touch of a script: when (ticks since start-up), what, where (design points),
// and which host pointer (the pointer-id natives; -1: today's one-finger natives).
struct Touch {
    enum Kind { Tap, Down, Move, Up };
    int tick;
    Kind kind;
    float x;
    float y;
    int pointer = -1;
};

// Title, stage select, the loading overlay's play button, then the start screen's tap.
const std::vector<Touch> kToStage1 = {{60, Touch::Tap, 160, 174},
                                      {150, Touch::Tap, 160, 408},
                                      {510, Touch::Tap, 160, 170},
                                      {600, Touch::Tap, 160, 100}};

std::vector<Touch> withStart(std::vector<Touch> play) {
    std::vector<Touch> script = kToStage1;
    script.insert(script.end(), play.begin(), play.end());
    return script;
}

struct SeedCase {
    const char* name;
    long long seed;
    std::vector<Touch> touches;
};

const SeedCase kSeedCases[] = {
    {"Seed7StandsStill", 7, withStart({})},
    {"Seed8SweepsLeft", 8,
     withStart({{640, Touch::Down, 160, 100},
                {660, Touch::Move, 120, 110},
                {700, Touch::Move, 60, 130},
                {760, Touch::Move, 90, 90},
                {800, Touch::Up, 90, 90}})},
    {"Seed2027WeavesRight", 2027,
     withStart({{630, Touch::Down, 150, 90},
                {650, Touch::Move, 200, 90},
                {690, Touch::Move, 260, 150},
                {720, Touch::Move, 230, 200},
                {760, Touch::Move, 280, 120},
                {820, Touch::Up, 280, 120},
                {900, Touch::Down, 200, 100},
                {960, Touch::Move, 140, 100},
                {1000, Touch::Up, 140, 100}})},
};

// Test names stay the same from build to build.
void PrintTo(const SeedCase& c, std::ostream* out) {
    *out << c.name;
}

std::string scriptText(const std::vector<Touch>& touches) {
    static const char* const kCommands[] = {"tap", "down", "move", "up"};
    std::string text;
    char line[96];
    for (const Touch& t : touches) {
        std::snprintf(line, sizeof line, "%.6f %s %g %g\n", t.tick / 60.0, kCommands[t.kind],
                      static_cast<double>(t.x), static_cast<double>(t.y));
        text += line;
    }
    return text;
}

void send(const char* native, const Touch& t) {
    // Passed through "..." as doubles; the VM takes them as the floats the signature says.
    const auto x = static_cast<double>(t.x * kPixelsPerPoint);
    const auto y = static_cast<double>((kDesignH - t.y) * kPixelsPerPoint);
    if (t.pointer < 0) {
        callStaticVoid(kNative, (std::string("nativeTouch") + native).c_str(), "(FF)V", x, y);
    } else {
        callStaticVoid(kNative, (std::string("nativePointer") + native).c_str(), "(IFF)V",
                       static_cast<jint>(t.pointer), x, y);
    }
}

void deliver(const Touch& t) {
    switch (t.kind) {
        case Touch::Tap:
            send("Down", t);
            send("Up", t);
            break;
        case Touch::Down:
            send("Down", t);
            break;
        case Touch::Move:
            send("Move", t);
            break;
        case Touch::Up:
            send("Up", t);
            break;
    }
}

// Plays the touches through the library from start-up until stage 1's run has been kept
// in dataDir, and returns the path of the kept run.
std::string playThroughLibrary(long long seed, const std::vector<Touch>& touches,
                               const std::string& dataDir) {
    bridge_test::loadLibrary();
    callStaticVoid(kNative, "nativeSetSeed", "(J)V", static_cast<jlong>(seed));
    EXPECT_TRUE(bridge_test::initGame(kFrameW, kFrameH, dataDir));
    const std::string kept = dataDir + "/replays/stage_1_last.brvr";
    size_t next = 0;
    for (int tick = 0; tick < kMaxTicks && access(kept.c_str(), F_OK) != 0; ++tick) {
        while (next < touches.size() && touches[next].tick == tick) deliver(touches[next++]);
        bridge_test::tick();
    }
    callStaticVoid(kNative, "nativeShutdown", "()V");
    return kept;
}

std::string resultLine(const std::string& out) {
    const size_t at = out.find("result: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

loom::test::ProgramRun verifyInDesktop(const std::string& replay) {
    return runProgram(BREVLIN_PROGRAM,
                      {"--headless", "--verify-replay", replay, "--resources",
                       BREVLIN_RESOURCES_DIR, "--log-level", "warn"},
                      ErrorStream::Apart);
}

class OneSeedOneGame : public ::testing::TestWithParam<SeedCase> {};

TEST_P(OneSeedOneGame, TheLibraryPlaysTheDesktopProgramsRun) {
    const SeedCase& c = GetParam();
    const TempFolder scratch;
    scratch.write("touches.txt", scriptText(c.touches));
    const auto desktop = runProgram(
        BREVLIN_PROGRAM,
        {"--headless", "--seed", std::to_string(c.seed), "--script", scratch.file("touches.txt"),
         "--frame", "640x1136", "--resources", BREVLIN_RESOURCES_DIR, "--data-dir",
         scratch.file("desktop"), "--log-level", "warn"},
        ErrorStream::Apart);
    ASSERT_EQ(desktop.status, 0) << desktop.out << desktop.err;
    const std::string desktopResult = resultLine(desktop.out);
    ASSERT_NE(desktopResult, "") << desktop.out;

    const std::string kept = playThroughLibrary(c.seed, c.touches, scratch.file("library"));
    auto fromLibrary = ReplayFile::load(kept);
    ASSERT_TRUE(fromLibrary) << fromLibrary.error();
    auto fromDesktop = ReplayFile::load(scratch.file("desktop/replays/stage_1_last.brvr"));
    ASSERT_TRUE(fromDesktop) << fromDesktop.error();
    // The same seed drawn at the run's start, the same end tick, score and outcome, the
    // same touches and every digest alike.
    EXPECT_EQ(fromLibrary->seed, fromDesktop->seed);
    EXPECT_EQ(fromLibrary->ticks, fromDesktop->ticks);
    EXPECT_EQ(fromLibrary->score, fromDesktop->score);
    EXPECT_EQ(fromLibrary->cleared, fromDesktop->cleared);
    EXPECT_EQ(fromLibrary->events, fromDesktop->events);
    EXPECT_EQ(fromLibrary->digests, fromDesktop->digests);

    const auto verified = verifyInDesktop(kept);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_NE(verified.out.find("digests match"), std::string::npos) << verified.out;
    // The desktop program's result line, told by the library's run.
    EXPECT_EQ("result: stage=" + std::to_string(fromLibrary->stage) +
                  " score=" + std::to_string(fromLibrary->score) +
                  " outcome=" + (fromLibrary->cleared ? "cleared" : "died"),
              desktopResult);
}

INSTANTIATE_TEST_SUITE_P(ThreeSeeds, OneSeedOneGame, ::testing::ValuesIn(kSeedCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(EveryFinger, ATwoFingerRunThroughThePointerNativesReplaysExactly) {
    // Pointer 7 steers the ship; pointer 3 pauses the game with it held, and goes back
    // to it. The host's ids are not the game's finger numbers: 7 is finger 0, 3 finger 1.
    const std::vector<Touch> touches = withStart({{640, Touch::Down, 160, 100, 7},
                                                  {660, Touch::Move, 110, 120, 7},
                                                  {680, Touch::Down, 285, 545, 3},
                                                  {682, Touch::Up, 285, 545, 3},
                                                  {700, Touch::Move, 80, 120, 7},
                                                  {740, Touch::Down, 82, 170, 3},
                                                  {742, Touch::Up, 82, 170, 3},
                                                  {760, Touch::Move, 200, 140, 7},
                                                  {800, Touch::Up, 200, 140, 7}});
    const TempFolder scratch;
    const std::string kept = playThroughLibrary(11, touches, scratch.file("library"));
    auto replay = ReplayFile::load(kept);
    ASSERT_TRUE(replay) << replay.error();
    int secondFinger = 0;
    for (const ReplayEvent& e : replay->events) secondFinger += e.finger == 1 ? 1 : 0;
    EXPECT_EQ(secondFinger, 4) << "the pause taps were not recorded as a second finger";

    const auto verified = verifyInDesktop(kept);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_NE(verified.out.find("digests match"), std::string::npos) << verified.out;
}

}  // namespace
