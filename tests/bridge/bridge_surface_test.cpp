// libbrevlin.so drawing into a host's GL ES 2 surface: a surfaceless Mesa context
// stands in for the host's, and the frames are held against the desktop program's
// screenshots of the same moments, drawn by the same GL driver.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "egl_surface.h"
#include "frame_compare.h"
#include "jvm.h"
#include "library_host.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace {

using bridge_test::callStaticVoid;
using bridge_test::EglSurface;
using bridge_test::kNative;
using bridge_test::Picture;

constexpr int kFrameW = 640;
// This size is also passed to the desktop program as "640x1136" in takeDesktopShots, so both must
// change together. shareWithin gives 0 for pictures of different sizes.
constexpr int kFrameH = 1136;
// Design points per frame pixel: the frame is 320 x 568 points.
constexpr float kPixelsPerPoint = 2.0f;
// 1136 frame pixels at 2 pixels per point make 568 points. The tap code needs this height to turn
// y upside down.
constexpr float kDesignH = 568.0f;
constexpr int kTolerance = 8;
// Of the 640 x 1136 = 727,040 pixels in a frame, about 7,270 may be off by more than kTolerance
// before a comparison fails.
constexpr double kShareWanted = 0.99;

// One line of the moments script: a tap in design points, or a screenshot.
struct Moment {
    // Counted from the start of the run at 60 ticks a second, not from the previous moment.
    int tick = 0;
    bool shot = false;
    float x = 0, y = 0;
    std::string file;
};

// Keeps the script's order. The test advances by the difference between neighbouring ticks, so the
// script's times must not go backwards. Blank lines, # lines and kinds other than tap and shot are
// skipped without an error.
std::vector<Moment> readMoments() {
    std::vector<Moment> moments;
    std::ifstream in(BREVLIN_SURFACE_MOMENTS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        double seconds = 0;
        std::string kind;
        words >> seconds >> kind;
        Moment moment;
        // Adding 0.5 rounds to the nearest tick instead of cutting down: 2.51 s is 150.6 ticks and
        // becomes 151, not 150.
        moment.tick = static_cast<int>(seconds * 60.0 + 0.5);
        if (kind == "tap") {
            words >> moment.x >> moment.y;
        } else if (kind == "shot") {
            moment.shot = true;
            words >> moment.file;
        } else {
            continue;
        }
        moments.push_back(moment);
    }
    return moments;
}

// The desktop program plays the same moments headless and saves its screenshots in `folder`.
bool takeDesktopShots(const std::string& folder) {
    // The new working directory and the exec affect only the child; the test process waits below
    // for its exit status.
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const std::string data = folder + "/data";
        execl(BREVLIN_PROGRAM, BREVLIN_PROGRAM, "--headless", "--headless-draw", "--seed", "1",
              "--frame", "640x1136", "--resources", BREVLIN_RESOURCES_DIR, "--data-dir",
              data.c_str(), "--script", BREVLIN_SURFACE_MOMENTS, "--log-level", "warn",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the exit handlers or
        // flushing the buffers it copied from the test process, and the non-zero code makes the
        // function return false.
        _exit(127);
    }
    int status = 0;
    // The child > 0 check comes first because fork returns -1 on failure, and waitpid(-1) would
    // wait for whichever child ended first.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

Picture readSurface(const EglSurface& surface) {
    glFinish();
    return Picture{surface.width(), surface.height(), surface.read()};
}

// nativeDraw is told nothing about the surface: it draws in whatever context is current, and the
// pixels are read from there too. `surface` must therefore be the current one.
Picture drawFrame(const EglSurface& surface) {
    callStaticVoid(kNative, "nativeDraw", "()V");
    return readSurface(surface);
}

// A poor match is recorded without stopping the test, so the later moments are still compared. An
// unreadable reference ends only this helper, not the calling test.
void expectLike(const Picture& ours, const std::string& referencePath, const std::string& what) {
    const Picture reference = bridge_test::loadPng(referencePath);
    ASSERT_GT(reference.width, 0) << "cannot read " << referencePath;
    const double share = bridge_test::shareWithin(ours, reference, kTolerance);
    if (share < kShareWanted) {
        const std::string diff = ::testing::TempDir() + "brevlin-diff-" + what + ".png";
        bridge_test::writeDiff(ours, reference, kTolerance, diff);
        ADD_FAILURE() << what << ": " << share * 100 << " % of pixels within " << kTolerance
                      << " levels of " << referencePath << "; differences in " << diff;
    }
}

// The order a host follows: created first, then changed with the size. It is needed again for each
// new context, not just the first.
void surfaceCreated(int width, int height) {
    callStaticVoid(kNative, "nativeSurfaceCreated", "()V");
    callStaticVoid(kNative, "nativeSurfaceChanged", "(II)V", width, height);
}

TEST(BridgeSurface, FramesMatchTheDesktopProgramAndSurviveALostContext) {
    const loom::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    ASSERT_TRUE(takeDesktopShots(folder)) << BREVLIN_PROGRAM << " failed in " << folder;

    bridge_test::loadLibrary();
    // The same seed as the desktop program's "--seed 1", set before the game starts, so that both
    // runs make the same random choices.
    callStaticVoid(kNative, "nativeSetSeed", "(J)V", jlong{1});
    ASSERT_TRUE(bridge_test::initGame(kFrameW, kFrameH, folder + "/library-data"));
    EglSurface surface;
    ASSERT_EQ(surface.create(kFrameW, kFrameH), "");
    surfaceCreated(kFrameW, kFrameH);

    int ticks = 0;
    for (const Moment& moment : readMoments()) {
        // Moments at ticks 60 and 90 advance the game by 60 and then 30; two moments on one tick
        // advance it by 0.
        bridge_test::tick(moment.tick - ticks);
        ticks = moment.tick;
        if (!moment.shot) {
            // The script's y is flipped against the surface height: a tap at (160, 100) points
            // lands on pixel (320, 936), since (568 - 100) * 2 = 936.
            bridge_test::tapAt(moment.x * kPixelsPerPoint, (kDesignH - moment.y) * kPixelsPerPoint);
            continue;
        }
        const Picture frame = drawFrame(surface);
        expectLike(frame, folder + "/" + moment.file, moment.file);
        if (moment.file != "stage.png") continue;

        // Mid-stage the host loses its context and makes a new one: every texture
        // comes back, the picture is the same, and so are the frames after it
        // (the result screen below is drawn in the new context).
        surface.destroy();
        ASSERT_EQ(surface.create(kFrameW, kFrameH), "");
        surfaceCreated(kFrameW, kFrameH);
        // No tick runs between the two draws, so the game state is the same and zero tolerance is
        // fair. Comparing with 1.0 exactly works because a full match divides a count by itself.
        EXPECT_EQ(bridge_test::shareWithin(drawFrame(surface), frame, 0), 1.0)
            << "the frame in the new context differs";
    }
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

TEST(BridgeSurface, ADrawWithoutAContextWarnsOnceAndDrawsNothing) {
    const loom::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    bridge_test::loadLibrary();
    ASSERT_TRUE(bridge_test::initGame(kFrameW, kFrameH, folder));
    EglSurface surface;
    ASSERT_EQ(surface.create(kFrameW, kFrameH), "");
    surfaceCreated(kFrameW, kFrameH);
    bridge_test::tick(30);
    // Gives the pbuffer a known colour. Releasing keeps the context and its pixels, so they can be
    // read back after the draws.
    surface.clear(1.0f, 0.0f, 1.0f);
    surface.release();

    bridge_test::StderrCapture log(folder + "/stderr.txt");
    // Several draws are needed to tell one warning in total from one warning per draw.
    for (int i = 0; i < 3; ++i) callStaticVoid(kNative, "nativeDraw", "()V");
    const std::vector<std::string> lines = log.finish();
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[warn] surface: nativeDraw: no GL ES context") == 0;
    });
    EXPECT_EQ(warnings, 1);

    surface.makeCurrent();
    const Picture untouched = readSurface(surface);
    const bool allMagenta = std::all_of(untouched.pixels.begin(), untouched.pixels.end() - 4,
                                        [&, i = size_t{0}](uint8_t value) mutable {
                                            // The counter runs over bytes, so i % 4 is the
                                            // channel: byte 1 of a pixel is green and must be 0,
                                            // while red, blue and alpha must be 255.
                                            const size_t channel = i++ % 4;
                                            return value == (channel == 1 ? 0 : 255);
                                        });
    EXPECT_TRUE(allMagenta) << "something was drawn without a context";
    // Current again, the game draws.
    EXPECT_LT(bridge_test::shareWithin(drawFrame(surface), untouched, 0), 0.5);
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

TEST(BridgeSurface, AWiderSurfaceShowsTheFrameCentredBetweenBlackBars) {
    const loom::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    bridge_test::loadLibrary();
    ASSERT_TRUE(bridge_test::initGame(kFrameW, kFrameH, folder));
    EglSurface wide;
    constexpr int kWideW = 840;
    ASSERT_EQ(wide.create(kWideW, kFrameH / 2), "");
    surfaceCreated(kWideW, kFrameH / 2);
    bridge_test::tick(30);
    const Picture frame = drawFrame(wide);

    // The frame is scaled to the height (320 x 568) and centred: 260 pixels of bar each side.
    const int barW = (kWideW - kFrameW / 2) / 2;
    auto at = [&](int x, int y) {
        return &frame.pixels[(static_cast<size_t>(y) * kWideW + static_cast<size_t>(x)) * 4];
    };
    for (int y : {0, frame.height / 2, frame.height - 1}) {
        for (int x : {0, barW - 1, kWideW - barW, kWideW - 1}) {
            const uint8_t* p = at(x, y);
            EXPECT_EQ(p[0] + p[1] + p[2], 0) << "bar pixel " << x << "," << y << " is not black";
        }
    }
    int lit = 0;
    for (int y = 0; y < frame.height; y += 16) {
        const uint8_t* p = at(kWideW / 2, y);
        if (p[0] + p[1] + p[2] > 0) ++lit;
    }
    EXPECT_GT(lit, frame.height / 16 / 2) << "the frame itself is dark";
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

// The memory this process holds, in bytes: its resident size, or under AddressSanitizer
// (whose quarantine keeps freed blocks resident) the live heap it counts, the driver's
// included.
#ifdef __SANITIZE_ADDRESS__
extern "C" size_t __sanitizer_get_current_allocated_bytes();
long long memoryHeld() {
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
}
#else
long long memoryHeld() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
#endif

// The game started on a surface of the frame's size: its frame after 30 ticks.
Picture startDrawing(EglSurface& surface, const std::string& dataDir) {
    bridge_test::loadLibrary();
    EXPECT_TRUE(bridge_test::initGame(kFrameW, kFrameH, dataDir));
    EXPECT_EQ(surface.create(kFrameW, kFrameH), "");
    surfaceCreated(kFrameW, kFrameH);
    bridge_test::tick(30);
    return drawFrame(surface);
}

long countLines(const std::vector<std::string>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

TEST(BridgeSurface, SurfaceCreatedAgainOnALiveContextCostsNoMemory) {
    const loom::test::TempFolder scratch;
    EglSurface surface;
    const Picture first = startDrawing(surface, scratch.path());
    // Frames drawn with nothing flushed between them cost the driver memory of their own
    // until they are finished: a first run of them takes that up, so what grows after is
    // the calls' cost alone.
    for (int i = 0; i < 200; ++i) callStaticVoid(kNative, "nativeDraw", "()V");
    glFinish();
    const long long before = memoryHeld();
    for (int i = 0; i < 200; ++i) {
        callStaticVoid(kNative, "nativeSurfaceCreated", "()V");
        callStaticVoid(kNative, "nativeDraw", "()V");
    }
    glFinish();
    const long long grown = memoryHeld() - before;
    EXPECT_LT(grown, 10LL << 20) << "200 calls kept " << (grown >> 20) << " MiB";
    EXPECT_EQ(bridge_test::shareWithin(drawFrame(surface), first, 0), 1.0)
        << "the frame differs after the repeated calls";
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

TEST(BridgeSurface, ASurfaceSizeOutsideTheRangeIsClampedWithOneWarning) {
    const loom::test::TempFolder scratch;
    EglSurface surface;
    const Picture fitting = startDrawing(surface, scratch.path());

    struct Case {
        int width;
        int height;
        const char* clampedTo;
    };
    const Case cases[] = {{INT_MAX, INT_MAX, "16384 x 16384"},
                          {0, 1136, "1 x 1136"},
                          {-5, INT_MIN, "1 x 1"},
                          {640, 20000, "640 x 16384"}};
    for (const Case& c : cases) {
        bridge_test::StderrCapture log(scratch.file("stderr.txt"));
        callStaticVoid(kNative, "nativeSurfaceChanged", "(II)V", c.width, c.height);
        callStaticVoid(kNative, "nativeDraw", "()V");
        const std::vector<std::string> lines = log.finish();
        EXPECT_EQ(countLines(lines, "[warn] surface: nativeSurfaceChanged: "), 1)
            << c.width << " x " << c.height;
        EXPECT_EQ(countLines(lines, "[warn]"), 1) << c.width << " x " << c.height;
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(c.clampedTo) != std::string::npos;
        });
        EXPECT_TRUE(named) << "no line names " << c.clampedTo;
    }
    // A size in range is taken without a word, and the game draws as before.
    bridge_test::StderrCapture log(scratch.file("stderr.txt"));
    callStaticVoid(kNative, "nativeSurfaceChanged", "(II)V", kFrameW, kFrameH);
    EXPECT_EQ(bridge_test::shareWithin(drawFrame(surface), fitting, 0), 1.0);
    EXPECT_EQ(countLines(log.finish(), "[warn]"), 0);
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

}  // namespace
