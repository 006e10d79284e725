#pragma once

#include <string>

namespace loom {

// UTF-8 to UTF-16 for host strings (every character survives, including those
// outside the Basic Multilingual Plane). Malformed bytes become U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
// UTF-16 from the host back to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace loom
