// UTF-8 and UTF-16, as strings cross to a JVM host.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf16.h"

namespace {

struct Utf16Case {
    const char* utf8;
    std::u16string utf16;
};

TEST(HostStrings, Utf8BecomesUtf16WithEveryCharacterIntact) {
    const Utf16Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE3\x83\x8E\xE3\x83\xAB\xE3\x83\x9E", u"\u30CE\u30EB\u30DE"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // outside the BMP: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
        {"", u""},
    };
    for (const Utf16Case& c : cases) {
        EXPECT_EQ(loom::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(loom::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(HostStrings, MalformedBytesBecomeReplacementCharacters) {
    const Utf16Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE6\x97", u"\uFFFD\uFFFD"},                      // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Utf16Case& c : cases) EXPECT_EQ(loom::utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(loom::utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone surrogate
}

}  // namespace
