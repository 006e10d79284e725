/*
 * Copies a Java string out as UTF-16 and converts that, so no modified UTF-8 is involved.
 */
#include "java_string.h"

#include "platform/utf16.h"

namespace loom {

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

}  // namespace loom
