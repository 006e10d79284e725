// libbrevlin.so's sound, heard through SDL's disk audio driver: the mixer's
// output (44.1 kHz, 16-bit stereo) goes to a file at the pace of a real device.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "jvm.h"
#include "library_host.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace {

using bridge_test::callStaticVoid;
using bridge_test::kNative;
using namespace std::chrono_literals;

// The mixer's output so far, from byte `from` on.
class DiskAudio {
public:
    explicit DiskAudio(std::string path) : path_(std::move(path)) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }
    size_t size() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(path_, error);
        return error ? 0 : static_cast<size_t>(bytes);
    }
    // The loudest sample written in [from, now).
    int peakSince(size_t from) const {
        std::ifstream in(path_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        int peak = 0;
        for (size_t i = from & ~size_t{1}; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                     (static_cast<uint8_t>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(int{sample}));
        }
        return peak;
    }

private:
    std::string path_;
};

// Game steps at their own pace, for about `seconds` of wall time: the mixer runs on it.
void play(double seconds) {
    const int steps = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < steps; ++i) {
        bridge_test::tick();
        std::this_thread::sleep_for(16ms);
    }
}

constexpr int kAudible = 256;

TEST(BridgeSound, TheTitleMusicPlaysAndPausesWithTheApplication) {
    const loom::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    DiskAudio out(folder + "/mix.raw");
    bridge_test::loadLibrary();
    ASSERT_TRUE(bridge_test::initGame(640, 1136, folder));
    play(1.0);
    ASSERT_GT(out.size(), 0u) << "the library opened no audio device";
    EXPECT_GT(out.peakSince(out.size() / 2), kAudible) << "no title music";

    callStaticVoid(kNative, "nativePause", "()V");
    // What was mixed before the pause may still be on its way out.
    std::this_thread::sleep_for(200ms);
    const size_t paused = out.size();
    std::this_thread::sleep_for(500ms);
    EXPECT_GT(out.size(), paused) << "the device stopped instead of playing silence";
    EXPECT_EQ(out.peakSince(paused), 0) << "sound while paused";

    callStaticVoid(kNative, "nativeResume", "()V");
    const size_t resumed = out.size();
    play(0.5);
    EXPECT_GT(out.peakSince(resumed), kAudible) << "the music did not resume";
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

TEST(BridgeSound, ATapPlaysItsEffect) {
    const loom::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    // The player switched the music off in an earlier session: only effects sound.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/brevlin.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER);"
                           "INSERT INTO kv VALUES('music_state', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    DiskAudio out(folder + "/mix.raw");
    bridge_test::loadLibrary();
    ASSERT_TRUE(bridge_test::initGame(640, 1136, folder));
    play(0.7);
    EXPECT_EQ(out.peakSince(0), 0) << "sound before the tap, with the music off";
    const size_t tapped = out.size();
    // The title's start button (160, 174 in points).
    bridge_test::tapAt(320.0f, 788.0f);
    play(0.5);
    EXPECT_GT(out.peakSince(tapped), kAudible) << "the tap played no effect";
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

TEST(BridgeSound, WithoutADeviceTheGameGoesOnSilentAfterOneWarning) {
    const loom::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    bridge_test::loadLibrary();
    bridge_test::StderrCapture log(folder + "/stderr.txt");
    ASSERT_TRUE(bridge_test::initGame(640, 1136, folder));
    bridge_test::tick(30);
    bridge_test::tapAt(320.0f, 788.0f);
    bridge_test::tick(30);
    const std::vector<std::string> lines = log.finish();
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.rfind("[warn] audio: ", 0) == 0; }),
        1)
        << text;
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

}  // namespace
