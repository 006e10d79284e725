/*
 * Composes a still of a play scene by placing named frames on one surface through a Mockup. The
 * call order sets what covers what: the ground comes first, then enemies, their fire, effects, the
 * player with its shots, and last the gauge and pause button. Positions are fixed numbers, and
 * only the frame names depend on the area.
 */
#include <string>

#include "mockup.h"
#include "preview.h"
#include "scenery.h"
#include "ui_kit.h"

namespace art {

Surface stagePreview(int area, const FrameLookup& find) {
    const int w = static_cast<int>(kColumnW * kContentScale);
    const int h = static_cast<int>(kColumnH * kContentScale);
    Surface s = newSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, kContentScale, kContentScale);
    Mockup mockup(cr, find, 0, kColumnH);
    // Positions below are measured from the top, as one reads the screen.
    auto at = [&](std::string_view name, double x, double fromTop, double degrees = 0,
                  double scale = 1) { mockup.put(name, x, kColumnH - fromTop, degrees, scale); };
    const std::string back = "main_back_" + std::to_string(area) + ".png";
    at(back, kColumnW / 2, 0);
    at(back, kColumnW / 2, kColumnH - 1);

    // Three enemy numbers belong to an area's step: area 1 gives a = 3 and so 5, 3, 2 and 1, area
    // 2 gives a = 6 and so 8, 6, 5 and 4. Areas must start at 1, or a - 2 drops below 1.
    const int a = area * 3;
    at("main_boss_" + std::to_string(area) + ".png", 160, 120);
    at("main_enemy_" + std::to_string(a + 2) + "_l.png", 70, 250);
    at("main_enemy_" + std::to_string(a) + "_m.png", 250, 230);
    at("main_enemy_" + std::to_string(a - 1) + "_s.png", 220, 330, 0, 0.7);
    at("main_enemy_" + std::to_string(a - 2) + "_s.png", 270, 310, 0, 0.7);
    at("main_enemy_1_s.png", 40, 360);
    for (int i = 0; i < 8; ++i) {
        at("main_enemy_beam.png", 120 + i * 14, 200 + i * 9, 0, 1.0 + 0.15 * i);
    }
    for (int i = 0; i < 5; ++i)
        at("main_enemy_missle.png", 40 + i * 20, 410 - i * 10, 20.0 * (i - 2));
    at("main_enemy_bullet_1.png", 250, 300, -15, 0.85);
    at("main_enemy_bullet_1.png", 262, 340, -15, 0.85);
    at("main_enemy_bullet_2.png", 90, 430, 40);
    at("main_enemy_bullet_2.png", 200, 420, -35);
    at("main_effect_explosion_3.png", 240, 270);
    at("main_effect_hit_2.png", 70, 268);

    const double px = 160, py = 500;
    for (double k : {0.0, 1.0, 2.0}) {
        for (double gx : {-0.75, -0.25, 0.25, 0.75}) {
            // Outer shots start further ahead than inner ones: gx = 0.75 squares to 0.5625 and
            // gives 92, gx = 0.25 gives 62. The first row therefore lies at 428 and 458 from the
            // top.
            const double gy = (gx * gx > 0.3 ? 2.3 : 1.55) * 40;
            at("main_player_beam.png", px + gx * 34, py - gy + 20 - k * 56);
        }
    }
    at("main_player_1.png", px, py);
    mockup.putLeft("main_frame_distance_1.png", 9, kColumnH - 0.735 * kGaugeH);
    mockup.putLeft("main_frame_distance_2.png", 9, kColumnH - 0.735 * kGaugeH);
    at("main_btn_pause.png", kColumnW - 35, 0.75 * 30);
    // Nothing may go through the mockup after this, as it was given this context.
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace art
