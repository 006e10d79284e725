#pragma once

#include <cstdint>
#include <vector>

#include "screen_shots.h"

namespace screens {

// The HUD's percentage label colour.
constexpr std::uint8_t kLabelGreen[3] = {104, 226, 13};

struct Glyph {
    int left, right, top, bottom;
    int pixels;
};

// What the progress gauge at the top of a 640 x 1136 shot shows.
struct GaugeReading {
    std::vector<Glyph> glyphs;  // the label's, left to right; fewer than 2 when covered
    double fill = 0;            // per cent, read from where the bar's colour ends
    // The bar is full and the label is four characters wide: "100%", the boss is down.
    bool showsHundred = false;
};

GaugeReading readGauge(const Shot& shot);

// Far enough from the label's green to be what lies behind a glyph, not its blended edge.
bool isBehindLabel(const std::uint8_t* p);

}  // namespace screens
