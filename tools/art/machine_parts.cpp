#include "machine_parts.h"

#include <cmath>

#include "shapes.h"

namespace art {

CraftColours craftColours(int name) {
    // A ship under fire blinks to half opacity, so hulls are saturated mid tones (no pastels
    // that sink into snow or sand) and each hull's hue is far from its accent's and from the
    // greens, tans, whites and pale blues of the grounds.
    constexpr Rgb violet = hex(0x5a2fa8), crimson = hex(0xc8345a), magenta = hex(0xb82e8e),
                  plum = hex(0x8a3cc8), teal = hex(0x178f8a), rust = hex(0xd85a24);
    static constexpr Rgb hulls[] = {violet, crimson, magenta, plum, magenta, rust, violet, teal,
                                    plum,   crimson, magenta, rust, teal,    plum, crimson};
    static constexpr Rgb accents[] = {hex(0xff4d6d), hex(0x7c4dff), hex(0xff8c1a), hex(0x16b8a6),
                                      hex(0xe83aa5), hex(0x2de0c8), hex(0xd4382c), hex(0x9b5de5),
                                      hex(0xd81b60), hex(0x2a9d8f), hex(0xff5e3a), hex(0x5e60ce),
                                      hex(0xc0392b), hex(0x00a6d6), hex(0x8e44ad)};
    const int i = (name - 1 + 15) % 15;
    return {hulls[i], accents[i], hex(0x7fe3ff), i / 3};
}

void turret(cairo_t* cr, double x, double y, double r, const CraftColours& c) {
    // Barrel first so the base overlaps its root.
    cairo_rectangle(cr, x - r * 0.28, y, r * 0.56, r * 1.7);
    shade(cr, darken(c.hull, 0.35), y, y + r * 1.7, r * 0.18);
    cairo_arc(cr, x, y + r * 1.7, r * 0.26, 0, 2 * kPi);
    fillFlat(cr, kInk);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    shadeRound(cr, darken(c.hull, 0.1), x - r * 0.4, y - r * 0.4, r * 1.3, r * 0.2);
    cairo_arc(cr, x, y, r * 0.55, 0, 2 * kPi);
    shadeRound(cr, c.accent, x - r * 0.2, y - r * 0.2, r * 0.7, r * 0.12);
    // The gun port: a dark opening the shots come out of.
    cairo_arc(cr, x, y + r * 0.1, r * 0.22, 0, 2 * kPi);
    fillFlat(cr, kInk);
}

void engine(cairo_t* cr, double x, double y, double r) {
    // The glow must fade out before the frame's top edge or the cut would show.
    const double glowY = y - r * 0.6;
    glow(cr, x, glowY, std::fmin(r * 2.2, glowY), hex(0xffa53a), 0.75);
    cairo_arc(cr, x, y - r * 0.7, r * 0.6, 0, 2 * kPi);
    fillFlat(cr, hex(0xfff3b0));
    roundedRect(cr, x - r, y - r * 0.5, r * 2, r * 1.6, r * 0.4);
    shade(cr, hex(0x5b6478), y - r * 0.5, y + r * 1.1, r * 0.25);
}

void canopy(cairo_t* cr, double x, double y, double rx, double ry, const CraftColours& c) {
    ellipsePath(cr, x, y, rx, ry);
    shadeRound(cr, c.glass, x - rx * 0.3, y - ry * 0.4, (rx > ry ? rx : ry) * 1.4,
               (rx < ry ? rx : ry) * 0.3);
    sheen(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.22, 0.8);
}

void sensor(cairo_t* cr, double x, double y, double r) {
    glow(cr, x, y, r * 2.6, hex(0xff3045), 0.6);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    shadeRound(cr, hex(0xff3045), x - r * 0.3, y - r * 0.3, r * 1.2, r * 0.35);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.3, 0, 2 * kPi);
    fillFlat(cr, kWhite, 0.9);
}

void paintTrim(cairo_t* cr, const cairo_path_t* hull, double cx, double y0, double y1,
               const CraftColours& c, double outlineWidth) {
    if (c.trim == 0) return;
    const double h = y1 - y0;
    cairo_save(cr);
    cairo_append_path(cr, hull);
    cairo_clip(cr);
    switch (c.trim) {
        case 1:  // chevrons pointing down the screen
            for (double k : {0.55, 0.68}) {
                cairo_move_to(cr, cx - h * 0.5, y0 + h * (k - 0.2));
                cairo_line_to(cr, cx, y0 + h * k);
                cairo_line_to(cr, cx + h * 0.5, y0 + h * (k - 0.2));
            }
            strokeFlat(cr, c.accent, h * 0.05, 0.85);
            break;
        case 2:  // twin racing stripes
            for (double dx : {-0.3, 0.3}) {
                cairo_move_to(cr, cx + dx * h, y0);
                cairo_line_to(cr, cx + dx * h * 0.8, y1);
            }
            strokeFlat(cr, c.accent, h * 0.045, 0.8);
            break;
        case 3:  // running lights down both flanks
            for (double dx : {-0.38, 0.38}) {
                for (int k = 0; k < 5; ++k) {
                    cairo_arc(cr, cx + dx * h, y0 + h * (0.2 + 0.14 * k), h * 0.016, 0, 2 * kPi);
                    fillFlat(cr, hex(0xfff07a));
                }
            }
            break;
        default:  // a hazard band across the stern
            cairo_rectangle(cr, cx - h, y0 + h * 0.1, 2 * h, h * 0.08);
            fillFlat(cr, kInk, 0.75);
            for (double x = cx - h; x < cx + h; x += h * 0.1) {
                polygonPath(cr, {{x, y0 + h * 0.18},
                                 {x + h * 0.05, y0 + h * 0.1},
                                 {x + h * 0.08, y0 + h * 0.1},
                                 {x + h * 0.03, y0 + h * 0.18}});
            }
            fillFlat(cr, c.accent);
            break;
    }
    cairo_restore(cr);
    cairo_append_path(cr, hull);
    strokeFlat(cr, kInk, outlineWidth);
}

void panelLine(cairo_t* cr, Rgb hull) {
    strokeFlat(cr, darken(hull, 0.3), 0.5);
}

}  // namespace art
