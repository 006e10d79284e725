#pragma once

#include <string>

// Drives libbrevlin.so from the test's Java VM as a host does (the natives of
// jp.orvaldi.Brevlin.BrevlinNative), for the tests that load the library.
namespace bridge_test {

constexpr const char* kNative = "jp/orvaldi/Brevlin/BrevlinNative";

// Loads the library (once per process) into the recording host's class loader.
void loadLibrary();
// nativeInit with the repository's content; false when the game did not start.
bool initGame(int frameWidth, int frameHeight, const std::string& dataDir);
void tick(int count = 1);
void tapAt(float x, float y);

}  // namespace bridge_test
