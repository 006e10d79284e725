#pragma once

#include <jni.h>

#include <string>

namespace loom {

// A Java string as UTF-8 (every character intact); "" for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace loom
