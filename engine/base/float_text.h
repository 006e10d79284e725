#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loom {

// Reads the decimal number at the start of `text` ("-1.5", ".5", "2.", "3e-2"): no '+', no
// blanks, no hex, nothing infinite or not a number. Returns how many characters it read, 0
// when no finite float starts there (then `out` is unchanged). The same in every C library
// and locale the game is built for.
size_t readFloat(std::string_view text, float& out);
size_t readFloat(std::string_view text, double& out);

// True when the whole of `text` is one such number.
bool parseFloat(std::string_view text, float& out);
bool parseFloat(std::string_view text, double& out);

// The shortest text that readFloat turns back into `value` ("2", "0.1", "1e+20").
std::string formatFloat(float value);

}  // namespace loom
