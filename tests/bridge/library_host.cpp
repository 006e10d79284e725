/*
 * Drives the game through static JNI calls on kNative; loadLibrary has to run before initGame, and
 * initGame before ticks and taps.
 */
#include "library_host.h"

#include <gtest/gtest.h>

#include "jvm.h"

namespace bridge_test {

void loadLibrary() {
    callStaticVoid(kNative, "load", "(Ljava/lang/String;)V", env()->NewStringUTF(BREVLIN_LIBRARY));
}

bool initGame(int frameWidth, int frameHeight, const std::string& dataDir) {
    jclass native = env()->FindClass(kNative);
    jmethodID init =
        env()->GetStaticMethodID(native, "nativeInit", "(IILjava/lang/String;Ljava/lang/String;)Z");
    if (!init) return false;
    const jboolean started = env()->CallStaticBooleanMethod(
        native, init, frameWidth, frameHeight, env()->NewStringUTF(BREVLIN_RESOURCES_DIR),
        env()->NewStringUTF(dataDir.c_str()));
    EXPECT_FALSE(env()->ExceptionCheck());
    // Drains the calls the host recorded during start-up, so a test's next takeHostCalls returns
    // only what came later.
    takeHostCalls();
    return started == JNI_TRUE;
}

void tick(int count) {
    // A count of zero or less runs nothing, as when two scripted moments share a tick.
    for (int i = 0; i < count; ++i) callStaticVoid(kNative, "nativeTick", "()V");
}

void tapAt(float x, float y) {
    // JNI takes a float passed through "..." as a double.
    callStaticVoid(kNative, "nativeTouchDown", "(FF)V", static_cast<double>(x),
                   static_cast<double>(y));
    // No tick runs between down and up, so both arrive before the next nativeTick.
    callStaticVoid(kNative, "nativeTouchUp", "(FF)V", static_cast<double>(x),
                   static_cast<double>(y));
}

}  // namespace bridge_test
