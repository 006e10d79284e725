// brevlin --headless as a hostile tester runs it: replays, scripts and screenshots that
// name folders, devices, huge or crafted files, a full disk, a save file another copy holds
// locked, and planted files in the replay folder. Each is refused with the file and the
// reason and the status the README promises, or the game goes on with a warning; nothing
// crashes, hangs or trips a sanitizer, and nothing outside the named files is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Replay/ReplayFile.h"
#include "program_run.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using loom::test::TempFolder;

loom::test::ProgramRun runBrevlin(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--resources", BREVLIN_RESOURCES_DIR});
    return loom::test::runProgram(BREVLIN_PROGRAM, args, loom::test::ErrorStream::MergedIntoOut);
}

void expectClean(const loom::test::ProgramRun& run) {
    EXPECT_EQ(run.out.find("Sanitizer"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("runtime error:"), std::string::npos) << run.out;
}

// A replay body as the recorder lays it out, up to and without the event count, for a
// run of `ticks`; the rest of the body is appended by hand.
std::vector<uint8_t> bodyHeader(uint32_t ticks) {
    Replay replay;
    replay.ticks = ticks;
    std::vector<uint8_t> body = ReplayFile::encodeBody(replay);
    body.resize(body.size() - 2);  // the empty event and digest counts
    return body;
}

void varint(std::vector<uint8_t>& out, uint64_t v) {
    for (; v >= 0x80; v >>= 7) out.push_back(static_cast<uint8_t>(v | 0x80));
    out.push_back(static_cast<uint8_t>(v));
}

// A framed replay file (right lengths and checksum) around `body`.
std::string replayFile(const TempFolder& folder, const std::string& name,
                       const std::vector<uint8_t>& body) {
    const std::vector<uint8_t> bytes = ReplayFile::pack(body, ReplayFile::kVersion);
    folder.write(name, std::string(bytes.begin(), bytes.end()));
    return folder.file(name);
}

// A body whose events are given field by field (tick delta, kind, then the x and y
// deltas of a touch, as the varints stand in the file) and whose digests fall on `digestTicks`.
std::vector<uint8_t> body(uint32_t ticks, const std::vector<std::vector<uint64_t>>& events,
                          const std::vector<uint32_t>& digestTicks) {
    std::vector<uint8_t> out = bodyHeader(ticks);
    varint(out, events.size());
    for (const auto& fields : events) {
        varint(out, fields[0]);
        out.push_back(static_cast<uint8_t>(fields[1]));
        for (size_t i = 2; i < fields.size(); ++i) varint(out, fields[i]);
    }
    varint(out, digestTicks.size());
    uint32_t tick = 0;
    for (uint32_t at : digestTicks) {
        varint(out, at - tick);
        tick = at;
        out.insert(out.end(), 8, 0);
    }
    return out;
}

// A whole empty run recorded in a frame of `width` x `height` pixels.
std::vector<uint8_t> bodyInFrame(uint16_t width, uint16_t height) {
    Replay replay;
    replay.frameWidth = width;
    replay.frameHeight = height;
    return ReplayFile::encodeBody(replay);
}

constexpr uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();

struct ReplayCase {
    const char* name;
    std::function<std::string(const TempFolder&)> file;  // makes the file, returns its path
    const char* reason;
};

void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

const ReplayCase kReplayCases[] = {
    {"Folder", [](const TempFolder& t) { return t.path(); }, "not a file"},
    {"EndlessDevice", [](const TempFolder&) { return std::string("/dev/zero"); }, "not a file"},
    {"SymlinkToDevice",
     [](const TempFolder& t) {
         fs::create_symlink("/dev/zero", t.file("zero.brvr"));
         return t.file("zero.brvr");
     },
     "not a file"},
    {"Huge",
     [](const TempFolder& t) {
         t.write("huge.brvr", "BRVR");
         fs::resize_file(t.file("huge.brvr"), 1ull << 30);  // sparse: no disk used
         return t.file("huge.brvr");
     },
     "too large"},
    // x and y sums that overflow 64 bits on the second touch.
    {"TouchSumOverflows",
     [](const TempFolder& t) {
         return replayFile(t, "touch.brvr",
                           body(0, {{0, 0, kMaxU64 - 1, 0}, {0, 1, kMaxU64 - 1, 0}}, {}));
     },
     "event 0 touches outside any frame"},
    // A touch of a finger past the last one told apart, and a finger on an event that is
    // not a touch.
    {"FingerBeyondTheLast",
     [](const TempFolder& t) {
         return replayFile(t, "finger.brvr", body(0, {{0, 0x80 | 0, 10, 0, 0}}, {}));
     },
     "event 0 has finger 10"},
    {"FingerOnALifecycleEvent",
     [](const TempFolder& t) {
         return replayFile(t, "lifecycle.brvr", body(0, {{0, 0x80 | 4, 1}}, {}));
     },
     "event 0 has unknown kind 132"},
    // A tick delta that wraps the sum back to before the previous event.
    {"TickSumWraps",
     [](const TempFolder& t) {
         return replayFile(t, "wrap.brvr", body(10, {{5, 4}, {kMaxU64, 4}}, {}));
     },
     "event 1 after the end of the run"},
    {"DigestTickWraps",
     [](const TempFolder& t) {
         std::vector<uint8_t> b = bodyHeader(300);
         varint(b, 0);  // no events
         varint(b, 2);
         varint(b, 300);
         b.insert(b.end(), 8, 0);
         varint(b, kMaxU64);
         b.insert(b.end(), 8, 0);
         return replayFile(t, "digests.brvr", b);
     },
     "digest 1 after the end of the run"},
    {"NoDigests", [](const TempFolder& t) { return replayFile(t, "bare.brvr", body(600, {}, {})); },
     "0 digests for 600 ticks"},
    {"LengthBeyondItsDigests",
     [](const TempFolder& t) {
         return replayFile(t, "long.brvr", body(0xffffffffu, {}, {300, 600}));
     },
     "2 digests for 4294967295 ticks"},
    {"DigestsOffTheRecordersTicks",
     [](const TempFolder& t) {
         return replayFile(t, "odd.brvr", body(600, {}, {299, 600}));
     },
     "digest 0 at tick 299, expected tick 300"},
    // The frame a replay is played in: one no renderer holds, and one too small for any layout.
    {"FrameLargerThanAnyRenderer",
     [](const TempFolder& t) { return replayFile(t, "vast.brvr", bodyInFrame(65535, 65535)); },
     "frame 65535x65535 outside 16 to 16384 pixels a side"},
    {"FrameOfOnePixel",
     [](const TempFolder& t) { return replayFile(t, "dot.brvr", bodyInFrame(1, 1)); },
     "frame 1x1 outside 16 to 16384 pixels a side"},
    {"FrameTallerThanAnyRenderer",
     [](const TempFolder& t) { return replayFile(t, "tall.brvr", bodyInFrame(640, 16385)); },
     "frame 640x16385 outside"},
};

class RefusedReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(RefusedReplay, IsRefusedWithTheFileAndTheReason) {
    const TempFolder folder;
    const std::string file = GetParam().file(folder);
    const loom::test::ProgramRun run = runBrevlin({"--verify-replay", file});
    expectClean(run);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("brevlin: " + file + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(GetParam().reason), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Replays, RefusedReplay, ::testing::ValuesIn(kReplayCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct ScriptCase {
    const char* name;
    std::function<std::string(const TempFolder&)> file;
    const char* reason;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

const ScriptCase kScriptCases[] = {
    {"EndlessDevice", [](const TempFolder&) { return std::string("/dev/zero"); }, "not a file"},
    {"Folder", [](const TempFolder& t) { return t.path(); }, "not a file"},
    {"Fifo",
     [](const TempFolder& t) {
         ::mkfifo(t.file("fifo.txt").c_str(), 0600);
         return t.file("fifo.txt");
     },
     "not a file"},
    {"Huge",
     [](const TempFolder& t) {
         t.write("huge.txt", "0 quit\n");
         fs::resize_file(t.file("huge.txt"), 8u << 20);
         return t.file("huge.txt");
     },
     "too large"},
};

class RefusedScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(RefusedScript, IsRefusedWithTheFileAndTheReason) {
    const TempFolder folder;
    const std::string file = GetParam().file(folder);
    const loom::test::ProgramRun run = runBrevlin({"--script", file});
    expectClean(run);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("brevlin: " + file + ": " + GetParam().reason), std::string::npos)
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, RefusedScript, ::testing::ValuesIn(kScriptCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Lowers the largest file this process and its children may write, and lets a write past
// it fail with EFBIG instead of killing the writer: a disk that fills up.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit lowered{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
        previous_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(Screenshot, ThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
    const TempFolder folder;
    fs::create_directories(folder.file("shots"));
    // The title's picture is a few hundred kilobytes; the save file fits below the limit.
    folder.write("shot.txt", "0.1 shot " + folder.file("shots/title.png") + "\n0.2 quit\n");
    loom::test::ProgramRun run;
    {
        const FullDisk full(64 << 10);
        run = runBrevlin({"--script", folder.file("shot.txt"), "--data-dir", folder.file("data")});
    }
    expectClean(run);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(folder.file("shots/title.png") + ": write failed"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("screenshot " + folder.file("shots/title.png")), std::string::npos)
        << run.out;
    EXPECT_EQ(namesIn(folder.file("shots")), std::vector<std::string>{}) << "a partial file left";
}

TEST(Screenshot, OverADeviceIsRefusedAndTheDeviceStays) {
    const TempFolder folder;
    folder.write("shot.txt", "0.1 shot /dev/full\n0.2 quit\n");
    const loom::test::ProgramRun run =
        runBrevlin({"--script", folder.file("shot.txt"), "--data-dir", folder.file("data")});
    expectClean(run);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("/dev/full: not a regular file"), std::string::npos) << run.out;
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A copy of the game stopped while it holds the save file's lock.
class HeldLock {
public:
    explicit HeldLock(const std::string& lockFile)
        : fd_(::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << lockFile;
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

TEST(SaveFile, HeldByAnotherCopyIsWaitedForAWhileThenPlayedInMemory) {
    const TempFolder folder;
    fs::create_directories(folder.file("data"));
    const HeldLock held(folder.file("data/brevlin.db.lock"));
    const loom::test::ProgramRun run =
        runBrevlin({"--data-dir", folder.file("data"), "--max-seconds", "0.1"});
    expectClean(run);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("another copy of the game holds the save file"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("progress is kept only until the game ends"), std::string::npos)
        << run.out;
}

TEST(SaveFile, ALinkPlantedAsItsLockIsNotFollowedAndTheGameGoesOnInMemory) {
    const TempFolder folder;
    fs::create_directories(folder.file("data"));
    fs::create_symlink(folder.file("made-by-the-link"), folder.file("data/brevlin.db.lock"));
    const loom::test::ProgramRun run =
        runBrevlin({"--data-dir", folder.file("data"), "--max-seconds", "0.1"});
    expectClean(run);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("brevlin.db.lock: a link, not a lock file; not followed"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("progress is kept only until the game ends"), std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(folder.file("made-by-the-link"))) << "the link's target was made";
}

// Things planted in the replay folder before a run ends there.
struct PlantCase {
    const char* name;
    std::function<void(const TempFolder&)> plant;
    const char* warning;
};

void PrintTo(const PlantCase& c, std::ostream* out) {
    *out << c.name;
}

const PlantCase kPlantCases[] = {
    {"FolderAsTheBest",
     [](const TempFolder& t) { fs::create_directories(t.file("data/replays/stage_1_best.brvr")); },
     "stage_1_best.brvr: not a file; replacing it"},
    {"DeviceAsTheBest",
     [](const TempFolder& t) {
         fs::create_symlink("/dev/zero", t.file("data/replays/stage_1_best.brvr"));
     },
     "stage_1_best.brvr: not a file; replacing it"},
    // The old writer's fixed temporary name, pointing outside the save folder.
    {"SymlinkAtTheTemporaryName",
     [](const TempFolder& t) {
         fs::create_symlink(t.file("outside.txt"), t.file("data/replays/stage_1_last.brvr.tmp"));
     },
     "replay kept"},
};

class PlantedReplayFolder : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedReplayFolder, TheRunEndsWithAWarningAndNothingOutsideIsWritten) {
    const TempFolder folder;
    fs::create_directories(folder.file("data/replays"));
    folder.write("outside.txt", "keep me");
    GetParam().plant(folder);
    // Quitting in the middle of a run keeps it as the stage's last run and tries the best.
    const loom::test::ProgramRun run =
        runBrevlin({"--data-dir", folder.file("data"), "--stage", "1", "--autoplay", "--seed", "1",
                    "--max-seconds", "1"});
    expectClean(run);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(GetParam().warning), std::string::npos) << run.out;
    EXPECT_EQ(folder.read("outside.txt"), "keep me");
    EXPECT_TRUE(ReplayFile::load(folder.file("data/replays/stage_1_last.brvr")).ok());
}

INSTANTIATE_TEST_SUITE_P(Replays, PlantedReplayFolder, ::testing::ValuesIn(kPlantCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A "replays" link in the save folder, to a folder elsewhere or to a name not yet made.
TEST(PlantedReplayFolderLink, IsRefusedWithAWarningAndNothingIsWrittenWhereItPoints) {
    for (const bool targetExists : {true, false}) {
        const TempFolder folder;
        fs::create_directories(folder.file("data"));
        if (targetExists) fs::create_directories(folder.file("elsewhere"));
        fs::create_symlink(folder.file("elsewhere"), folder.file("data/replays"));
        const loom::test::ProgramRun run =
            runBrevlin({"--data-dir", folder.file("data"), "--stage", "1", "--autoplay", "--seed",
                        "1", "--max-seconds", "1"});
        expectClean(run);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("replay not kept: " + folder.file("data/replays") +
                               ": a link or a file, not a folder"),
                  std::string::npos)
            << run.out;
        if (targetExists) {
            EXPECT_EQ(namesIn(folder.file("elsewhere")), std::vector<std::string>{});
        } else {
            EXPECT_FALSE(fs::exists(folder.file("elsewhere"))) << "the link's target was made";
        }
    }
}

}  // namespace
