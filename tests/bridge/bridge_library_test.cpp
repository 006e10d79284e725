// libbrevlin.so as a JVM host loads it: the VM binds every native by its exported
// name, the library saves the VM at load, and start-up reaches the Java host.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "jvm.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace {

using bridge_test::callStaticVoid;
using bridge_test::env;
using bridge_test::StderrCapture;
using bridge_test::takeHostCalls;

// Class paths in JNI's slash form, as FindClass needs them; the dotted Java form would not be
// found.
constexpr const char* kNative = "jp/orvaldi/Brevlin/BrevlinNative";
constexpr const char* kHost = "jp/orvaldi/Brevlin/Brevlin";

// The result is a local reference, good for passing straight into a call on this thread.
// NewStringUTF reads modified UTF-8, which matches plain UTF-8 except for NUL and characters
// beyond U+FFFF.
jstring javaString(const std::string& text) {
    return env()->NewStringUTF(text.c_str());
}

// Matches whole lines, so a line with a different tail does not count; countStarting compares only
// the beginning.
long count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

TEST(BridgeLibrary, AJvmHostRunsTheGameThroughTheLibrary) {
    callStaticVoid(kNative, "load", "(Ljava/lang/String;)V", javaString(BREVLIN_LIBRARY));
    // Declared before the capture, so it is destroyed after it: the captured file lies inside this
    // folder.
    const loom::test::TempFolder scratch;
    const std::string& dataDir = scratch.path();
    StderrCapture log(dataDir + "/stderr.txt");
    // Set before nativeInit, because the counts below expect [debug] lines from start-up on.
    callStaticVoid(kNative, "nativeSetLogLevel", "(I)V", 0);

    jclass native = env()->FindClass(kNative);
    jmethodID init =
        env()->GetStaticMethodID(native, "nativeInit", "(IILjava/lang/String;Ljava/lang/String;)Z");
    // GetStaticMethodID gives null, with NoSuchMethodError pending, when no static method has this
    // name and signature; calling through a null id is not allowed.
    ASSERT_NE(init, nullptr);
    const jboolean started = env()->CallStaticBooleanMethod(
        native, init, 1080, 1920, javaString(BREVLIN_RESOURCES_DIR), javaString(dataDir));
    // Looked at before the result, since the returned value means nothing while a Java exception
    // is pending.
    ASSERT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(started, JNI_TRUE);

    // Start-up told the host the window size over JNI, before anything else.
    const std::vector<std::string> calls = takeHostCalls();
    ASSERT_FALSE(calls.empty());
    // The frame is mapped to 320 points across: 1920 * 320 / 1080 = 568.9, which reaches the host
    // as 569.
    EXPECT_EQ(calls.front(), "setWindowSize(320.0, 569.0)");

    // The VM found the callbacks by their exported names.
    EXPECT_FLOAT_EQ(bridge_test::callStaticFloat(kHost, "windowSizeX"), 320.0f);
    EXPECT_FLOAT_EQ(bridge_test::callStaticFloat(kHost, "windowSizeY"), 569.0f);
    callStaticVoid("jp/orvaldi/Kestrix/Rewards/HintHelper", "hintNormCompleted", "(Z)V", JNI_TRUE);
    callStaticVoid("jp/orvaldi/Kestrix/Rewards/TwitterRewardHelper", "tweetCompleted", "(Z)V",
                   JNI_TRUE);

    // Inside the library: the entry hook said so once, and each callback ran.
    const std::vector<std::string> lines = log.finish();
    // Changed only after finish() has collected the lines, so every callback above ran at level 0.
    callStaticVoid(kNative, "nativeSetLogLevel", "(I)V", 1);
    std::string logText;
    for (const std::string& line : lines) logText += line + "\n";
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.rfind("[debug] main: ", 0) == 0; }),
        1)
        << logText;
    // The floats appear with six decimals. The two Japanese lines report the norm for a hint
    // reached and a tweet completed, from the two reward callbacks. Exactly one of each is wanted,
    // so a callback that ran twice fails as well.
    for (const char* line : {"windowSizeX 320.000000", "windowSizeY 569.000000",
                             "ヒントを得るためのノルマ達成", "ツイート完了"}) {
        EXPECT_EQ(count(lines, std::string("[debug] NativeInterface: ") + line), 1) << logText;
    }

    // Frames, a touch, background and foreground, then shutdown.
    for (int i = 0; i < 60; ++i) callStaticVoid(kNative, "nativeTick", "()V");
    // Frame pixels from the top left: (10, 10) becomes about (3, 566) in design points, since 10 *
    // 320 / 1080 = 2.96 and 569 - 10 * 569 / 1920 = 566.04.
    callStaticVoid(kNative, "nativeTouchDown", "(FF)V", 10.0, 10.0);
    callStaticVoid(kNative, "nativeTouchUp", "(FF)V", 10.0, 10.0);
    callStaticVoid(kNative, "nativePause", "()V");
    callStaticVoid(kNative, "nativeResume", "()V");
    for (int i = 0; i < 10; ++i) callStaticVoid(kNative, "nativeTick", "()V");
    // No surface native has been called in this test, so there is no renderer and the draw returns
    // early; what is checked is that a host without a GL context gets through it.
    callStaticVoid(kNative, "nativeDraw", "()V");
    callStaticVoid(kNative, "nativeShutdown", "()V");
    // Covers just the calls since the earlier takeHostCalls: pausing and resuming must not
    // announce the window size again.
    EXPECT_EQ(count(takeHostCalls(), "setWindowSize(320.0, 569.0)"), 0);
    EXPECT_EQ(access((dataDir + "/brevlin.sqlite").c_str(), F_OK), 0) << "no store in " << dataDir;
}

TEST(BridgeLibrary, ADamagedSaveFileIsSetAsideAndTheGameStarts) {
    callStaticVoid(kNative, "load", "(Ljava/lang/String;)V", javaString(BREVLIN_LIBRARY));
    const loom::test::TempFolder scratch;
    const std::string& dataDir = scratch.path();
    const std::string saveFile = dataDir + "/brevlin.sqlite";
    // Plain text lacks the header SQLite expects, so the file cannot be opened as a database. It
    // is closed before nativeInit so that the buffered bytes are on disk by then.
    FILE* damaged = std::fopen(saveFile.c_str(), "wb");
    ASSERT_NE(damaged, nullptr);
    std::fputs("this is not a database, just bytes left by a crash\n", damaged);
    std::fclose(damaged);

    jclass native = env()->FindClass(kNative);
    jmethodID init =
        env()->GetStaticMethodID(native, "nativeInit", "(IILjava/lang/String;Ljava/lang/String;)Z");
    EXPECT_EQ(env()->CallStaticBooleanMethod(
                  native, init, 640, 1136, javaString(BREVLIN_RESOURCES_DIR), javaString(dataDir)),
              JNI_TRUE);
    EXPECT_FALSE(env()->ExceptionCheck());
    // Here the height comes out whole: 1136 * 320 / 640 = 568.
    EXPECT_EQ(takeHostCalls().front(), "setWindowSize(320.0, 568.0)");
    for (int i = 0; i < 10; ++i) callStaticVoid(kNative, "nativeTick", "()V");
    callStaticVoid(kNative, "nativeShutdown", "()V");

    // The damaged file is kept beside a fresh one.
    int setAside = 0;
    // Only the start of the name is compared, so whatever follows it is free. If the folder cannot
    // be opened the count stays 0 and the check below fails.
    if (DIR* dir = opendir(dataDir.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (std::string(entry->d_name).rfind("brevlin.sqlite.damaged", 0) == 0) ++setAside;
        }
        closedir(dir);
    }
    EXPECT_EQ(setAside, 1);
}

// A width of 0 must be turned down before the host hears anything, as turning touches into design
// points divides by the frame's sides.
TEST(BridgeLibrary, ABadFrameSizeIsRefused) {
    callStaticVoid(kNative, "load", "(Ljava/lang/String;)V", javaString(BREVLIN_LIBRARY));
    jclass native = env()->FindClass(kNative);
    jmethodID init =
        env()->GetStaticMethodID(native, "nativeInit", "(IILjava/lang/String;Ljava/lang/String;)Z");
    EXPECT_EQ(
        env()->CallStaticBooleanMethod(native, init, 0, 1920, javaString("."), javaString("")),
        JNI_FALSE);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(takeHostCalls().empty());
}

// For lines whose tail is of no interest; rfind with position 0 can match only at the very
// beginning.
long countStarting(const std::vector<std::string>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

TEST(BridgeLibrary, CallsFromASecondThreadAreRefusedOrQueuedNeverRun) {
    callStaticVoid(kNative, "load", "(Ljava/lang/String;)V", javaString(BREVLIN_LIBRARY));
    const loom::test::TempFolder scratch;
    jclass native = env()->FindClass(kNative);
    jmethodID init =
        env()->GetStaticMethodID(native, "nativeInit", "(IILjava/lang/String;Ljava/lang/String;)Z");
    ASSERT_EQ(
        env()->CallStaticBooleanMethod(native, init, 640, 1136, javaString(BREVLIN_RESOURCES_DIR),
                                       javaString(scratch.path())),
        JNI_TRUE);
    for (int i = 0; i < 10; ++i) callStaticVoid(kNative, "nativeTick", "()V");
    constexpr const char* kOffThread = "jp/orvaldi/Brevlin/OffThreadHost";

    // Begun after the ordinary ticks, so that only what the second thread provokes is counted.
    StderrCapture log(scratch.file("stderr.txt"));
    // Ticks and draws from the second thread: one warning for the run of them.
    callStaticVoid(kOffThread, "tickAndDraw", "(I)V", 50);
    // A tick on the engine thread ends the run of refused calls, which lets the next run warn
    // anew.
    callStaticVoid(kNative, "nativeTick", "()V");
    // A second run of them after the engine thread ticked again: one warning more.
    callStaticVoid(kOffThread, "tickAndDraw", "(I)V", 5);
    // A finger held while its moves pile up from the second thread past the queue's bound.
    callStaticVoid(kNative, "nativeTouchDown", "(FF)V", 320.0, 900.0);
    // Moves are queued as work that later work may overtake, while the down and up never are. That
    // lets the queue shed moves when 20000 arrive with no tick between them, at the cost of one
    // main_thread warning.
    callStaticVoid(kOffThread, "moveFinger", "(IFF)V", 20000, 320.0, 800.0);
    for (int i = 0; i < 10; ++i) callStaticVoid(kNative, "nativeTick", "()V");
    callStaticVoid(kNative, "nativeTouchUp", "(FF)V", 320.0, 800.0);
    const std::vector<std::string> lines = log.finish();
    std::string logText;
    for (const std::string& line : lines) logText += line + "\n";
    EXPECT_EQ(countStarting(lines, "[warn] main: nativeTick: called on a thread other than"), 2)
        << logText;
    EXPECT_EQ(countStarting(lines, "[warn] main: nativeDraw"), 0) << logText;
    EXPECT_EQ(countStarting(lines, "[warn] main_thread: "), 1) << logText;
    // Two for the runs of ticks and one for the queue make 3, so a warning from anywhere else
    // fails the test.
    EXPECT_EQ(countStarting(lines, "[warn]"), 3) << logText;
    callStaticVoid(kNative, "nativeShutdown", "()V");
}

// A host that names no content folder, or one without the game's files, gets false and
// the reason before anything starts, as the desktop program exits 2.
TEST(BridgeLibrary, AMissingContentFolderIsRefusedWithTheReason) {
    callStaticVoid(kNative, "load", "(Ljava/lang/String;)V", javaString(BREVLIN_LIBRARY));
    const loom::test::TempFolder scratch;
    jclass native = env()->FindClass(kNative);
    jmethodID init =
        env()->GetStaticMethodID(native, "nativeInit", "(IILjava/lang/String;Ljava/lang/String;)Z");
    // The second folder is never created; the third exists but holds nothing except the captured
    // stderr.
    const struct {
        std::string folder;
        std::string reason;
    } cases[] = {
        {"", "no resources folder given"},
        {scratch.path() + "/nowhere", "resources folder not found: " + scratch.path() + "/nowhere"},
        {scratch.path(), scratch.path() + ": no game content"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        {
            // The inner block ends this capture before the next round opens one on the same path;
            // the lines are copied out first.
            StderrCapture log(scratch.path() + "/stderr.txt");
            EXPECT_EQ(env()->CallStaticBooleanMethod(native, init, 640, 1136, javaString(c.folder),
                                                     javaString("")),
                      JNI_FALSE)
                << c.folder;
            lines = log.finish();
        }
        EXPECT_FALSE(env()->ExceptionCheck());
        EXPECT_TRUE(takeHostCalls().empty()) << c.folder;
        // Searched for anywhere in the line, because the level and tag come before the message.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("nativeInit: " + c.reason) != std::string::npos;
        })) << c.folder;
    }
}

}  // namespace
