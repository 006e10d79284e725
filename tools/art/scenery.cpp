/*
 * Paints the scrolling ground of each area, the still views with landmarks on it, and the menu
 * sky. Ground painters scatter features from a fixed seed and pass them through wrapped, which
 * makes the tile join itself vertically. paintAreaView stacks those tiles by way of paintArea and
 * then lays one landmark painter over the full column. Small painters such as roundTree, rock and
 * pine build a single object from a shadow, a shaded body and a highlight, with the light coming
 * from the upper left.
 */
#include "scenery.h"

#include <cmath>
#include <functional>

#include "colour.h"
#include "rng.h"
#include "shapes.h"

namespace art {

namespace {

// Draws a feature at y and once more a ground height above and below it, so whatever crosses
// the top or bottom edge comes back in on the other side.
void wrapped(double y, const std::function<void(double)>& draw) {
    // A patch at y = 280 reaching 20 points down is cut at 288, and its copy at y = -8 supplies
    // the missing 12 points at the top. The callback runs three times, so random values must be
    // drawn before it and captured; drawing them inside would make the copies differ and show a
    // seam.
    for (double dy : {-kGroundH, 0.0, kGroundH}) draw(y + dy);
}

// Gives the river's middle at height y. Both sines complete whole turns over kColumnH, so the x at
// the bottom equals the x at the top. The swings add up to at most 84, which keeps the result
// between 76 and 244.
double riverX(double y) {
    const double t = 2 * kPi * y / kColumnH;
    return 160 + 62 * std::sin(t) + 22 * std::sin(2 * t + 1.3);
}

// A band following riverX, `width` points wide.
void riverStroke(cairo_t* cr, double width, Rgb c, double alpha) {
    // The line starts and ends 20 points outside the column, so its cut ends stay out of view.
    cairo_move_to(cr, riverX(-20), -20);
    for (double y = -16; y <= kColumnH + 20; y += 4) cairo_line_to(cr, riverX(y), y);
    strokeFlat(cr, c, width, alpha);
}

// Scatters flattened ellipses whose opacity lies between 40% and 100% of alphaMax. Centres may lie
// up to 20 points past the sides, since only the vertical direction has to join up.
void patches(cairo_t* cr, Rng& rng, int count, Rgb c, double alphaMax, double rMin, double rMax) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(-20, kColumnW + 20), y = rng.range(0, kGroundH);
        const double rx = rng.range(rMin, rMax), ry = rx * rng.range(0.5, 0.9);
        // Each patch takes five values from the shared generator, so a changed count also moves
        // whatever is drawn from it afterwards.
        const double a = rng.range(alphaMax * 0.4, alphaMax);
        wrapped(y, [&](double yy) {
            ellipsePath(cr, x, yy, rx, ry);
            fillFlat(cr, c, a);
        });
    }
}

// The shadow goes down first, shifted right and down, and the small white spot sits on the
// opposite side to agree with the light.
void roundTree(cairo_t* cr, double x, double y, double r, Rgb leaf) {
    ellipsePath(cr, x + r * 0.35, y + r * 0.45, r, r * 0.8);
    fillFlat(cr, hex(0x1f4a1a), 0.28);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    shadeRound(cr, leaf, x - r * 0.35, y - r * 0.4, r * 1.3, 0.8, darken(leaf, 0.55));
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * kPi);
    fillFlat(cr, kWhite, 0.18);
}

void grassland(cairo_t* cr) {
    Rng rng(101);
    // The paint call fills the whole clip, so this relies on paintArea having clipped to one tile.
    setColour(cr, hex(0x7ccc58));
    cairo_paint(cr);
    patches(cr, rng, 13, hex(0x9ddd6a), 0.55, 25, 60);
    patches(cr, rng, 9, hex(0x5fae45), 0.45, 20, 50);
    for (int i = 0; i < 45; ++i) {
        const double x = rng.range(0, kColumnW), y = rng.range(0, kGroundH);
        const Rgb c = i % 3 == 0 ? hex(0xfff27a) : (i % 3 == 1 ? hex(0xffffff) : hex(0xff9ecb));
        wrapped(y, [&](double yy) {
            cairo_arc(cr, x, yy, 1.4, 0, 2 * kPi);
            fillFlat(cr, c, 0.9);
        });
    }
}

// The river the stage select shows for the grassland.
void river(cairo_t* cr) {
    // Widest first, since each narrower band covers the middle of the one before: 58 under 44
    // leaves 7 points of sand on either side, and 44 under 24 leaves 10 points of darker water.
    riverStroke(cr, 58, hex(0xe9dba0), 1);
    riverStroke(cr, 44, hex(0x3aa3e8), 1);
    riverStroke(cr, 24, hex(0x6cc8ff), 1);
    riverStroke(cr, 4, kWhite, 0.5);
    Rng rng(111);
    for (int g = 0; g < 11; ++g) {
        const double gx = rng.range(10, kColumnW - 10), gy = rng.range(0, kColumnH);
        // The cast drops the fraction, giving clumps of 3 to 7 trees.
        const int n = 3 + static_cast<int>(rng.range(0, 5));
        for (int i = 0; i < n; ++i) {
            const double x = gx + rng.range(-26, 26), y = gy + rng.range(-22, 22);
            const double r = rng.range(8, 14);
            // Keeps trees off the river: 30 is just over half the 58-point bank, and r adds the
            // tree's own radius. With the river at x = 160 and r = 10, centres between 120 and 200
            // are dropped. A dropped tree skips the colour draw below, so reshaping the river also
            // shifts the trees that follow.
            if (std::fabs(x - riverX(y)) < 30 + r) continue;
            roundTree(cr, x, y, r, mix(hex(0x3f9d3a), hex(0x6cc24a), rng.unit()));
        }
    }
}

// Draws one band of sand whose upper edge is a sum of two sines and whose lower edge is the same
// curve 26 points down. The shade is strongest at the crest and fades to nothing, so the band has
// no visible lower edge.
void dune(cairo_t* cr, double y, double amp, double phase) {
    auto ridge = [&](double x) {
        return y + amp * std::sin(x / 46 + phase) + amp * 0.4 * std::sin(x / 19 + phase * 2);
    };
    cairo_move_to(cr, -10, ridge(-10));
    for (double x = -6; x <= kColumnW + 10; x += 4) cairo_line_to(cr, x, ridge(x));
    // Walks back from right to left so that the outline closes without crossing itself.
    for (double x = kColumnW + 10; x >= -10; x -= 4) cairo_line_to(cr, x, ridge(x) + 26);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - amp, 0, y + 26 + amp);
    addStop(p, 0, hex(0xc9954f), 0.55);
    addStop(p, 0.35, hex(0xe0b36a), 0.25);
    addStop(p, 1, hex(0xf6dc9a), 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The fill consumed the path, so the crest is traced again for its light line.
    cairo_move_to(cr, -10, ridge(-10));
    for (double x = -6; x <= kColumnW + 10; x += 4) cairo_line_to(cr, x, ridge(x));
    strokeFlat(cr, hex(0xfff1c4), 1.6, 0.8);
}

void cactus(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x + r * 0.5, y + r * 0.6, r * 1.1, r * 0.6);
    fillFlat(cr, hex(0x8a5a2a), 0.3);
    // A six-pointed star with shallow notches stands for the ribs as seen from above.
    starPath(cr, x, y, r, r * 0.55, 6, 0.3);
    shadeRound(cr, hex(0x4fae5a), x - r * 0.3, y - r * 0.3, r * 1.2, 0.7, hex(0x1f5a2a));
    cairo_arc(cr, x, y, r * 0.25, 0, 2 * kPi);
    fillFlat(cr, hex(0xff7eb6));
}

void rock(cairo_t* cr, double x, double y, double r, Rgb c) {
    ellipsePath(cr, x + r * 0.4, y + r * 0.5, r * 1.05, r * 0.7);
    fillFlat(cr, hex(0x7a4a1a), 0.3);
    ellipsePath(cr, x, y, r, r * 0.75);
    shadeRound(cr, c, x - r * 0.3, y - r * 0.3, r * 1.2, 0.8, darken(c, 0.5));
}

void desert(cairo_t* cr) {
    Rng rng(202);
    setColour(cr, hex(0xf3d48e));
    cairo_paint(cr);
    patches(cr, rng, 10, hex(0xfbe3a8), 0.6, 30, 70);
    for (int i = 0; i < 5; ++i) {
        // Crests are spaced 57.6 points apart and moved by up to 10 either way, so neighbours stay
        // at least 37.6 apart. For i = 2 the height falls between 105.2 and 125.2.
        const double y = i * kGroundH / 5 + rng.range(-10, 10);
        const double amp = rng.range(6, 12), phase = rng.range(0, 6);
        wrapped(y, [&](double yy) { dune(cr, yy, amp, phase); });
    }
    for (int i = 0; i < 8; ++i) {
        const double x = rng.range(0, kColumnW), y = rng.range(0, kGroundH), r = rng.range(3, 6);
        const Rgb c = mix(hex(0xc28a52), hex(0xa07050), rng.unit());
        wrapped(y, [&](double yy) { rock(cr, x, yy, r, c); });
    }
}

// The oasis and the canyon the stage select shows for the desert.
void oasis(cairo_t* cr) {
    cairo_move_to(cr, riverX(-20) * 0.6 + 40, -20);
    // Reuses the river curve as a dry track, narrowed to 0.6 and moved by 40. That keeps x between
    // about 86 and 186, clear of the pond, whose green bank begins at 206.
    for (double y = -16; y <= kColumnH + 20; y += 4)
        cairo_line_to(cr, riverX(y + 140) * 0.6 + 40, y);
    strokeFlat(cr, hex(0xb97b3c), 9, 0.8);
    ellipsePath(cr, 240, 380, 34, 22);
    fillFlat(cr, hex(0x9bd06a));
    ellipsePath(cr, 240, 380, 24, 14);
    shadeRound(cr, hex(0x3ab8e8), 232, 374, 26, 1.0, hex(0x1d6a9a));
    // The trees stand on an ellipse of 32 by 20, between the water's edge at 24 by 14 and the
    // bank's edge at 34 by 22.
    for (double a : {0.3, 2.2, 4.1})
        roundTree(cr, 240 + 32 * std::cos(a), 380 + 20 * std::sin(a), 7, hex(0x3f9d3a));
    Rng rng(212);
    for (int i = 0; i < 16; ++i) {
        const double x = rng.range(8, kColumnW - 8), y = rng.range(0, kColumnH);
        cactus(cr, x, y, rng.range(5, 8));
    }
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(0, kColumnW), y = rng.range(0, kColumnH);
        rock(cr, x, y, rng.range(4, 11), mix(hex(0xc28a52), hex(0xa07050), rng.unit()));
    }
}

void pine(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x + r * 0.5, y + r * 0.6, r * 1.1, r * 0.6);
    fillFlat(cr, hex(0x5a7aa0), 0.3);
    starPath(cr, x, y, r, r * 0.5, 7, 0.2);
    shadeRound(cr, hex(0x2f7a5a), x - r * 0.3, y - r * 0.3, r * 1.2, 0.7, hex(0x163a30));
    // The snow is a smaller star turned by another angle and moved towards the light, so green
    // tips show around it.
    starPath(cr, x - r * 0.1, y - r * 0.15, r * 0.6, r * 0.3, 7, 0.5);
    fillFlat(cr, kWhite, 0.85);
}

// Takes the caller's generator and draws nine values from it, one radius per corner, so each
// mountain gets its own outline and advances the caller's sequence.
void ridge(cairo_t* cr, double x, double y, double s, Rng& rng) {
    // A mountain seen from above: rocky flanks around a snowy crest.
    const int n = 9;
    double rx[n], ry[n];
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double r = s * rng.range(0.7, 1.1);
        // The corners are kept because flanks, creases and snow cap all reuse them at different
        // scales; the factor 1.4 makes the mountain wider than tall.
        rx[i] = x + r * std::cos(a) * 1.4;
        ry[i] = y + r * std::sin(a);
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) cairo_line_to(cr, rx[i], ry[i]);
    cairo_close_path(cr);
    shadeRound(cr, hex(0x8c9bb8), x - s * 0.5, y - s * 0.5, s * 1.6, 1.0, hex(0x3a4666));
    // Creases run from the centre to 80% of each corner. The cap drawn afterwards reaches 50% and
    // hides their inner part, so it has to come later.
    for (int i = 0; i < n; ++i) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (rx[i] - x) * 0.8, y + (ry[i] - y) * 0.8);
    }
    strokeFlat(cr, hex(0x5a6888), 1.2, 0.8);
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) cairo_line_to(cr, x + (rx[i] - x) * 0.5, y + (ry[i] - y) * 0.5);
    cairo_close_path(cr);
    shadeRound(cr, kWhite, x - s * 0.2, y - s * 0.2, s * 0.7, 0.8, hex(0x9aaed0));
}

void snowfield(cairo_t* cr) {
    Rng rng(303);
    setColour(cr, hex(0xe8f1fb));
    cairo_paint(cr);
    patches(cr, rng, 12, hex(0xcfe0f4), 0.7, 25, 60);
    patches(cr, rng, 8, kWhite, 0.8, 20, 50);
    // Wind-blown drifts: soft blue shadows along curved crests.
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(0, kColumnW), y = rng.range(0, kGroundH);
        const double len = rng.range(40, 90), bend = rng.range(-12, 12);
        wrapped(y, [&](double yy) {
            cairo_move_to(cr, x - len / 2, yy);
            // The curve passes only three quarters of the way to its control points, so a bend of
            // 12 lifts the middle by 9 points.
            cairo_curve_to(cr, x - len / 4, yy + bend, x + len / 4, yy + bend, x + len / 2, yy);
            strokeFlat(cr, hex(0xa9c3e6), 2.2, 0.7);
        });
    }
}

// The frozen lake, the peaks and the pines the stage select shows for the snowy mountain.
void frozenLake(cairo_t* cr) {
    ellipsePath(cr, 90, 150, 62, 38);
    shadeRound(cr, hex(0xa8dcf5), 70, 134, 70, 1.4, hex(0x6a9ac8));
    cairo_move_to(cr, 50, 140);
    cairo_line_to(cr, 82, 154);
    cairo_line_to(cr, 120, 144);
    // Starts a second piece at the crack's bend, so one stroke draws both as a fork.
    cairo_move_to(cr, 82, 154);
    cairo_line_to(cr, 96, 176);
    strokeFlat(cr, kWhite, 1.2, 0.8);
    Rng rng(313);
    for (int i = 0; i < 7; ++i) {
        // Spreads the peaks down the column in steps of about 81 points, each moved down by up to
        // 40.
        const double x = rng.range(30, kColumnW - 30), y = i * kColumnH / 7 + rng.range(0, 40);
        const double size = rng.range(22, 36);
        // Leaves room for the lake centred at (90, 150). For i = 2 the height lies between about
        // 162 and 202, so that peak is dropped whenever x is below 170. A dropped peak has used
        // three values but not the nine that ridge takes.
        if (std::fabs(y - 150) < 60 && x < 170) continue;
        ridge(cr, x, y, size, rng);
    }
    for (int g = 0; g < 12; ++g) {
        const double gx = rng.range(0, kColumnW), gy = rng.range(0, kColumnH);
        const int n = 3 + static_cast<int>(rng.range(0, 5));
        for (int i = 0; i < n; ++i)
            pine(cr, gx + rng.range(-24, 24), gy + rng.range(-20, 20), rng.range(5, 9.5));
    }
}

}  // namespace

// The clip cuts off the overhang of wrapped features and limits the full-surface paint to this
// tile; without it a second tile would paint over the first. An area outside 1 to 3 draws nothing.
void paintArea(cairo_t* cr, int area) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kColumnW, kGroundH);
    cairo_clip(cr);
    if (area == 1) grassland(cr);
    if (area == 2) desert(cr);
    if (area == 3) snowfield(cr);
    cairo_restore(cr);
}

void paintAreaView(cairo_t* cr, int area) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kColumnW, kColumnH);
    cairo_clip(cr);
    // Tiles start at 0 and 288, and the loop ends at 576. The second tile is cut at 568 by the
    // outer clip, which the inner one can only narrow.
    for (double y = 0; y < kColumnH; y += kGroundH) {
        cairo_save(cr);
        cairo_translate(cr, 0, y);
        paintArea(cr, area);
        cairo_restore(cr);
    }
    // Landmarks are placed in column coordinates, so they go on once, after the translations are
    // undone.
    if (area == 1) river(cr);
    if (area == 2) oasis(cr);
    if (area == 3) frozenLake(cr);
    cairo_restore(cr);
}

// Sets no clip of its own, so the paint covers whatever the caller's clip allows. h must be above
// zero because cloud size divides by it.
void paintSky(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, hex(0x3d6df2));
    addStop(p, 0.55, hex(0x6fb7ff));
    addStop(p, 1, hex(0xc8f0ff));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Rng rng(404);
    // Soft clouds built from overlapping puffs.
    for (int i = 0; i < 9; ++i) {
        const double cx = rng.range(-20, w + 20), cy = rng.range(h * 0.15, h * 0.98);
        // Clouds grow towards the bottom: the factor runs from 0.75 at 15% of the height to 1.58
        // at 98%.
        const double s = rng.range(14, 30) * (0.6 + cy / h);
        for (int k = 0; k < 6; ++k) {
            // Puffs spread up to 2.2 sizes sideways but at most half a size vertically, which
            // gives a long, low cloud.
            const double px = cx + rng.range(-2.2, 2.2) * s, py = cy + rng.range(-0.5, 0.4) * s;
            const double r = s * rng.range(0.6, 1.0);
            cairo_arc(cr, px, py, r, 0, 2 * kPi);
            cairo_pattern_t* c = cairo_pattern_create_radial(px, py - r * 0.4, r * 0.1, px, py, r);
            addStop(c, 0, kWhite, 0.95);
            addStop(c, 0.8, hex(0xeef6ff), 0.85);
            // Opacity reaches zero exactly at the puff's radius, so overlapping puffs show no hard
            // rims.
            addStop(c, 1, hex(0xdde9ff), 0);
            cairo_set_source(cr, c);
            cairo_fill(cr);
            cairo_pattern_destroy(c);
        }
    }
    // Sparkles.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h * 0.6), r = rng.range(1.5, 3.5);
        starPath(cr, x, y, r, r * 0.3, 4, 0);
        fillFlat(cr, kWhite, rng.range(0.5, 0.9));
    }
}

}  // namespace art
