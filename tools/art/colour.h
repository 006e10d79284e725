#pragma once

#include <cairo.h>

#include <cstdint>

namespace art {

// Colour channels are 0..1 so they feed Cairo directly.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t v) {
    return {static_cast<double>((v >> 16) & 0xff) / 255.0,
            static_cast<double>((v >> 8) & 0xff) / 255.0, static_cast<double>(v & 0xff) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb lighten(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
constexpr Rgb darken(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

inline void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// The one ink colour every outline shares, so all pictures read as one set.
constexpr Rgb kInk = hex(0x1d1b3a);
constexpr Rgb kWhite = hex(0xffffff);

}  // namespace art
