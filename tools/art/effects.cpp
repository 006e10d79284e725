/*
 * Draws the hit, explosion and blast animations, with each moment a function of t from 0 on the
 * first frame to 1 on the last. The sequence helper samples such a function at even steps and
 * names the resulting frames. No state passes between frames: random generators are created again
 * with the same seed for each one, so a puff or star keeps its direction while t moves it
 * outwards. The order and number of random draws therefore fix the look, and an added draw shifts
 * those after it.
 */
#include <algorithm>
#include <cmath>

#include "families.h"
#include "rng.h"
#include "shapes.h"

namespace art {

namespace {

// Fireballs run from core and mid at the centre to edge at the rim, and both turn towards smoke as
// they cool; spark colours the flying streaks.
struct Palette {
    Rgb core, mid, edge, smoke, spark;
};

constexpr Palette kFire{hex(0xfff6c8), hex(0xffb02e), hex(0xe8401c), hex(0x6a5a66), hex(0xffe066)};
constexpr Palette kBossFire{hex(0xffffff), hex(0xffc23a), hex(0xff4a2a), hex(0x5d4e63),
                            hex(0xfff0a0)};
constexpr Palette kHeart{hex(0xffffff), hex(0xff9ad2), hex(0xff3b9a), hex(0x9a7cff), hex(0x8ff4ff)};

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// A ball of fire of radius r whose heat (1 fresh .. 0 burnt out) sets its colours.
void fireball(cairo_t* cr, double x, double y, double r, double heat, double alpha,
              const Palette& pal) {
    if (r <= 0 || alpha <= 0) return;
    // Both branches meet at mid when heat is 0.5. At 0.75 the centre is halfway from mid to core,
    // and at 0.25 halfway from smoke to mid.
    const Rgb inner =
        heat > 0.5 ? mix(pal.mid, pal.core, (heat - 0.5) * 2) : mix(pal.smoke, pal.mid, heat * 2);
    const Rgb outer = heat > 0.5 ? pal.edge : mix(pal.smoke, pal.edge, heat * 2);
    // The inner circle sits up and to the left, which puts the bright spot off centre; the last
    // stop is transparent, so the ball has no hard rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.25, r * 0.05, x, y, r);
    addStop(p, 0, inner, alpha);
    addStop(p, 0.55, mix(inner, outer, 0.5), alpha);
    addStop(p, 0.85, outer, alpha * 0.9);
    addStop(p, 1, outer, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ring(cairo_t* cr, double x, double y, double r, double width, Rgb c, double alpha) {
    if (alpha <= 0 || width <= 0) return;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    strokeFlat(cr, c, width, alpha);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    strokeFlat(cr, kWhite, width * 0.25, alpha * 0.7);
}

void sparks(cairo_t* cr, double x, double y, double R, double t, int count, std::uint64_t seed,
            const Palette& pal) {
    Rng rng(seed);
    // Full strength until t passes 1/6, then a steady fade to nothing at 1.
    const double alpha = clamp01(1.2 - t * 1.2);
    for (int i = 0; i < count; ++i) {
        // Spread evenly, with up to 0.3 of a slot of jitter: ten sparks are 36 degrees apart, give
        // or take 10.8 for each.
        const double a = 2 * kPi * (i + rng.range(-0.3, 0.3)) / count;
        const double speed = rng.range(0.6, 1.0);
        const double r0 = R * (0.15 + 0.75 * t * speed);
        const double len = R * 0.22 * (1 - t) * speed + 0.5;
        cairo_move_to(cr, x + r0 * std::cos(a), y + r0 * std::sin(a));
        cairo_line_to(cr, x + (r0 + len) * std::cos(a), y + (r0 + len) * std::sin(a));
        strokeFlat(cr, pal.spark, std::max(0.6, R * 0.05 * (1 - t)), alpha);
    }
}

// One burst, t from 0 (first frame) to 1 (last frame), filling a circle of radius R.
void burst(cairo_t* cr, double x, double y, double R, double t, std::uint64_t seed,
           const Palette& pal) {
    glow(cr, x, y, R * (0.5 + 0.5 * t), pal.core, clamp01(1 - t * 2.5));
    ring(cr, x, y, R * (0.3 + 0.62 * t), R * 0.1 * (1 - t) + 0.4, pal.mid, clamp01(1 - t) * 0.9);
    Rng rng(seed);
    const int puffs = 7;
    for (int i = 0; i < puffs; ++i) {
        const double a = 2 * kPi * (i + rng.range(0, 0.6)) / puffs;
        const double d = R * rng.range(0.15, 0.35) * (0.4 + t);
        const double r = R * rng.range(0.3, 0.38) * (0.85 + 0.45 * t);
        // Puffs cool to smoke by the end but keep an alpha of 0.15 at t = 1, so the smoke outlasts
        // the fire.
        const double heat = clamp01(1.1 - t * 1.3 + rng.range(-0.1, 0.1));
        fireball(cr, x + d * std::cos(a), y + d * std::sin(a), r, heat, clamp01(1.25 - t * 1.1),
                 pal);
    }
    fireball(cr, x, y, R * 0.5 * (0.85 + 0.4 * t) * (1 - 0.5 * t), clamp01(1.2 - t * 1.4),
             clamp01(1.2 - t * 1.2), pal);
    sparks(cr, x, y, R, t, 10, seed * 7 + 3, pal);
}

void hitSpark(cairo_t* cr, double t) {
    const double c = 12;
    const Palette pal{kWhite, hex(0x7ff6ff), hex(0x2ab8ff), hex(0x2ab8ff), hex(0xfff7a8)};
    glow(cr, c, c, 4 + 8 * t, pal.mid, clamp01(1 - t * 0.9));
    ring(cr, c, c, 3 + 7.5 * t, 1.8 * (1 - t) + 0.4, pal.edge, clamp01(1.1 - t));
    starPath(cr, c, c, 9 * (1 - 0.4 * t), 2.2 * (1 - 0.5 * t), 4, t * 0.6);
    fillFlat(cr, kWhite, clamp01(1.1 - t));
    sparks(cr, c, c, 11, t, 6, 41, pal);
}

void heroineBlast(cairo_t* cr, double t) {
    const double c = 50, R = 48;
    glow(cr, c, c, R * (0.5 + 0.5 * t), kHeart.mid, clamp01(1 - t * 1.3));
    glow(cr, c, c, R * 0.45, kWhite, clamp01(1 - t * 3));
    ring(cr, c, c, R * (0.2 + 0.75 * t), 3.5 * (1 - t) + 0.5, kHeart.edge, clamp01(1.05 - t));
    ring(cr, c, c, R * (0.1 + 0.45 * t), 2.5 * (1 - t) + 0.3, kHeart.spark, clamp01(0.9 - t));
    fireball(cr, c, c, R * 0.35 * (1 - 0.7 * t), clamp01(1 - t * 0.8), clamp01(1 - t * 1.3),
             kHeart);
    // Sparkling stars thrown outwards, turning as they go.
    Rng rng(97);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * (i + rng.range(-0.25, 0.25)) / 12;
        const double d = R * (0.15 + 0.72 * t * rng.range(0.75, 1.0));
        const double size = (6 + rng.range(0, 3)) * (1 - 0.45 * t);
        const Rgb col = i % 2 == 0 ? kHeart.spark : kHeart.mid;
        starPath(cr, c + d * std::cos(a), c + d * std::sin(a), size, size * 0.4, 4, t * 2 + i);
        cairo_set_line_width(cr, 0.8);
        setColour(cr, col, clamp01(1.1 - t));
        cairo_fill_preserve(cr);
        strokeFlat(cr, kWhite, 0.6, clamp01(1.1 - t));
    }
}

void bossBlast(cairo_t* cr, double t) {
    const double c = 80, R = 78;
    // Blasts go off one after another around the hull, then the whole ship goes in a flash.
    glow(cr, c, c, R * 0.6, kWhite, clamp01(1 - t * 4));
    Rng rng(2024);
    const int blasts = 12;
    for (int i = 0; i < blasts; ++i) {
        // Blast i starts at i/24 and lasts 0.4: number 6 runs from t = 0.25 to 0.65, and the last
        // from about 0.46 to 0.86.
        const double start = 0.5 * i / blasts;
        const double local = (t - start) / 0.4;
        // Drawn before the skip below, so a blast keeps its place and size whichever of the others
        // are showing.
        const double a = rng.range(0, 2 * kPi), d = rng.range(0.1, 0.4) * R;
        const double r = rng.range(0.4, 0.55) * R;
        if (local < 0 || local > 1) continue;
        burst(cr, c + d * std::cos(a), c + d * std::sin(a) * 0.75, r, local,
              500 + static_cast<std::uint64_t>(i), kBossFire);
    }
    // Runs from 0 at t = 0.45 to 1 at the end. With 19 frames the tenth, at t = 0.5, is the first
    // to show it.
    const double finale = (t - 0.45) / 0.55;
    if (finale >= 0) {
        glow(cr, c, c, R * (0.6 + 0.4 * finale), kWhite, clamp01(1 - finale * 1.4));
        ring(cr, c, c, R * (0.3 + 0.65 * finale), 7 * (1 - finale) + 0.6, kBossFire.mid,
             clamp01(1.05 - finale));
        burst(cr, c, c, R * 0.75, finale, 777, kBossFire);
    }
}

FrameList sequence(const std::string& prefix, int count, double size,
                   void (*draw)(cairo_t*, double)) {
    FrameList frames;
    for (int i = 0; i < count; ++i) {
        // Four frames give t = 0, 1/3, 2/3 and 1; a single frame gets 0 rather than a division by
        // zero.
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
        frames.push_back(makeFrame(prefix + std::to_string(i + 1) + ".png", size, size,
                                   [draw, t](cairo_t* cr) { draw(cr, t); }));
    }
    return frames;
}

}  // namespace

// The sizes must agree with the centres written into the drawing functions: 24 with 12, 56 with
// 28, 160 with 80 and 100 with 50.
FrameList drawEffects() {
    FrameList frames = sequence("main_effect_hit_", 4, 24, hitSpark);
    append(frames, sequence("main_effect_explosion_", 6, 56,
                            [](cairo_t* cr, double t) { burst(cr, 28, 28, 27, t, 11, kFire); }));
    append(frames, sequence("main_effect_explosion_boss_", 19, 160, bossBlast));
    append(frames, sequence("main_effect_", 9, 100, heroineBlast));
    return frames;
}

}  // namespace art
