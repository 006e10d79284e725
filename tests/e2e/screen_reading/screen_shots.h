#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screens {

// One screenshot as 8-bit RGB rows from the top.
struct Shot {
    double seconds = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int y) const {
        return rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x);
    }
};

// Runs brevlin --headless at 640 x 1136 with `options`, taking a screenshot at each of
// `seconds` (game time) the run lives to see, and returns those it took, in order. A failure
// to run or to read a shot is an error message in `error`. `input` holds more script lines
// (keys, taps) played in the same run.
std::vector<Shot> takeShots(const std::vector<std::string>& options,
                            const std::vector<double>& seconds, std::string& error,
                            const std::string& input = "");

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(const std::uint8_t* rgb);

// The contrast ratio of two relative luminances, (lighter + 0.05) / (darker + 0.05).
double contrast(double a, double b);

}  // namespace screens
