#include "gauge_reading.h"

#include <algorithm>
#include <cstdlib>

namespace screens {

namespace {

// The gauge at 640 x 1136: the picture starts 18 px from the left and is 400 px wide, from
// row 12 to row 64; the label lies within its rows 12 to 50, the bar's light line below.
constexpr int kGaugeLeft = 18, kGaugeWidth = 400, kGaugeTop = 12, kGaugeBottom = 50;
// Fewer label-green pixels than this in a run of columns are a speck of the ground, not a glyph.
constexpr int kGlyphPixels = 15;
// Wider than a label of three characters, in pixels.
constexpr int kThreeCharacters = 68;
// Rows through the bar below the glyphs.
constexpr int kBarRows[] = {52, 55};

int distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
bool isLabel(const std::uint8_t* p) {
    return distance(p, kLabelGreen) < 90;
}

// The label's glyphs, left to right: runs of columns holding label pixels.
std::vector<Glyph> glyphsOf(const Shot& shot) {
    std::vector<Glyph> glyphs;
    bool inGlyph = false;
    for (int x = kGaugeLeft; x < kGaugeLeft + kGaugeWidth; ++x) {
        int top = kGaugeBottom, bottom = -1, count = 0;
        for (int y = kGaugeTop; y <= kGaugeBottom; ++y) {
            if (!isLabel(shot.at(x, y))) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            ++count;
        }
        if (bottom < 0) {
            inGlyph = false;
            continue;
        }
        if (!inGlyph) glyphs.push_back({x, x, top, bottom, 0});
        Glyph& g = glyphs.back();
        g.right = x;
        g.top = std::min(g.top, top);
        g.bottom = std::max(g.bottom, bottom);
        g.pixels += count;
        inGlyph = true;
    }
    std::erase_if(glyphs, [](const Glyph& g) { return g.pixels < kGlyphPixels; });
    return glyphs;
}

// The fill in per cent, from where the bar's colour ends: the bar shows 4 px a per cent from
// the gauge's left edge.
double fillOf(const Shot& shot) {
    int right = -1;
    for (int y : kBarRows) {
        for (int x = kGaugeLeft; x < kGaugeLeft + kGaugeWidth; ++x) {
            const std::uint8_t* p = shot.at(x, y);
            if (isLabel(p)) continue;
            // The bar's colours are saturated; the trough, its rim and ticks are not.
            if (std::max(p[0], p[2]) - p[1] > 80) right = std::max(right, x);
        }
    }
    return right < 0 ? 0 : (right - kGaugeLeft + 1) / 4.0;
}

}  // namespace

GaugeReading readGauge(const Shot& shot) {
    GaugeReading reading;
    reading.glyphs = glyphsOf(shot);
    reading.fill = fillOf(shot);
    reading.showsHundred =
        reading.glyphs.size() >= 2 && reading.fill > 97 &&
        reading.glyphs.back().right - reading.glyphs.front().left > kThreeCharacters;
    return reading;
}

bool isBehindLabel(const std::uint8_t* p) {
    return distance(p, kLabelGreen) > 250;
}

}  // namespace screens
