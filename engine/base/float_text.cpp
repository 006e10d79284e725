#include "base/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace loom {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

// The length of the longest number at the start of `text`, 0 when there is none. strtof
// alone would also take blanks, '+', hex, "inf" and "nan", and the locale's decimal point.
size_t numberLength(std::string_view text) {
    size_t pos = (!text.empty() && text[0] == '-') ? 1 : 0;
    const size_t intStart = pos;
    pos = skipDigits(text, pos);
    size_t digits = pos - intStart;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fracStart = pos + 1;
        const size_t fracEnd = skipDigits(text, fracStart);
        digits += fracEnd - fracStart;
        if (digits > 0) pos = fracEnd;
    }
    if (digits == 0) return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '-' || text[exp] == '+')) ++exp;
        const size_t expEnd = skipDigits(text, exp);
        if (expEnd > exp) pos = expEnd;
    }
    return pos;
}

template <typename T>
size_t readNumber(std::string_view text, T& out, T (*convert)(const char*, char**)) {
    const size_t length = numberLength(text);
    if (length == 0) return 0;
    const std::string number(text.substr(0, length));
    errno = 0;
    const T value = convert(number.c_str(), nullptr);
    // Too large is infinite; too small to tell from zero is as wrong a reading.
    if (!std::isfinite(value) || (errno == ERANGE && value == 0)) return 0;
    out = value;
    return length;
}

template <typename T>
bool parseWhole(std::string_view text, T& out) {
    T value = 0;
    if (text.empty() || readFloat(text, value) != text.size()) return false;
    out = value;
    return true;
}

}  // namespace

size_t readFloat(std::string_view text, float& out) {
    return readNumber<float>(text, out, std::strtof);
}

size_t readFloat(std::string_view text, double& out) {
    return readNumber<double>(text, out, std::strtod);
}

bool parseFloat(std::string_view text, float& out) {
    return parseWhole(text, out);
}

bool parseFloat(std::string_view text, double& out) {
    return parseWhole(text, out);
}

std::string formatFloat(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // The fewest significant digits that read back as the same float (nine always do).
    char scientific[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1,
                      static_cast<double>(value));
        float back = 0.0f;
        if (parseFloat(scientific, back) && back == value) break;
    }
    // "-d.ddde+XX": the digits and the exponent, then written plainly or with the exponent,
    // whichever is shorter, plainly on a tie.
    const std::string text(scientific);
    const size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number: of the texts this long that read back, the one nearest the value,
        // which is the value itself.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        plain = whole;
    } else {
        plain = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    }
    const std::string sign = negative ? "-" : "";
    const std::string withExponent = text.substr(negative ? 1 : 0);
    return sign + (plain.size() <= withExponent.size() ? plain : withExponent);
}

}  // namespace loom
