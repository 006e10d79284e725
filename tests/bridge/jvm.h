#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The one Java VM of this test process (created by jvm_main.cpp before the tests run).
namespace bridge_test {

JNIEnv* env();
// Calls a static void method; fails the test if it threw.
void callStaticVoid(const char* classPath, const char* method, const char* signature, ...);
float callStaticFloat(const char* classPath, const char* method);
// What the recording host received since the last call, one line per call.
std::vector<std::string> takeHostCalls();
// A Java string as UTF-8 (every character intact in the in-process tests).
std::string toUtf8(jstring text);

}  // namespace bridge_test
