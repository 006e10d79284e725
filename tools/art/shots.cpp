#include "families.h"
#include "shapes.h"

namespace art {

namespace {

constexpr Rgb kPlayerShot = hex(0x35e6ff);
// Enemy fire is magenta with a white core and a dark rim: it stands out on grass, sand and snow.
constexpr Rgb kEnemyShot = hex(0xff2fa8);
constexpr Rgb kEnemyRim = hex(0x5a0a48);

// Two half circles, joined by cairo with straight sides. The ends lie exactly at top and bottom,
// so their distance must be at least twice halfWidth or the caps would cross.
void capsule(cairo_t* cr, double cx, double top, double bottom, double halfWidth) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top + halfWidth, halfWidth, kPi, 2 * kPi);
    cairo_arc(cr, cx, bottom - halfWidth, halfWidth, 0, kPi);
    cairo_close_path(cr);
}

// Its w and h must match the frame size given in drawShots.
void playerBeam(cairo_t* cr) {
    const double w = 6, h = 20;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Stretches a circle of radius 3 into a glow of 3 by 10, which fades out just at the edges of
    // the 6 by 20 frame instead of being cut.
    cairo_scale(cr, 1, h / w);
    glow(cr, 0, 0, w / 2, kPlayerShot, 0.9);
    cairo_restore(cr);
    // A deep blue rim keeps the shot readable on snow.
    capsule(cr, w / 2, 0.8, h - 0.8, 2.3);
    fillFlat(cr, hex(0x1a5cff));
    // Each inset grows by 0.6, from 0.8 to 1.4 at the ends and from 2.3 to 1.7 in half width, so
    // the rim is equally thick all round.
    capsule(cr, w / 2, 1.4, h - 1.4, 1.7);
    fillFlat(cr, lighten(kPlayerShot, 0.3));
    capsule(cr, w / 2, 2.6, h - 3, 0.85);
    fillFlat(cr, kWhite);
}

void enemyBeam(cairo_t* cr) {
    const double c = 7;
    glow(cr, c, c, 7, kEnemyShot, 0.85);
    cairo_arc(cr, c, c, 4.3, 0, 2 * kPi);
    fillFlat(cr, kEnemyRim);
    cairo_arc(cr, c, c, 3.6, 0, 2 * kPi);
    // The bright centre is moved up and left within the disc, which makes the shot read as a ball.
    // The rim beneath stays visible as a ring of 0.7.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 0.8, c - 0.8, 0.3, c, c, 3.6);
    addStop(p, 0, kWhite);
    addStop(p, 0.45, lighten(kEnemyShot, 0.6));
    addStop(p, 1, kEnemyShot);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void longBeam(cairo_t* cr) {
    const double w = 9, h = 36;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The same stretch as in playerBeam: 36 / 9 turns a radius of 4.5 into 18, half the frame's
    // height.
    cairo_scale(cr, 1, h / w);
    glow(cr, 0, 0, w / 2, kEnemyShot, 0.8);
    cairo_restore(cr);
    capsule(cr, w / 2, 1.5, h - 1.5, 2.6);
    fillFlat(cr, kEnemyRim);
    capsule(cr, w / 2, 2.1, h - 2.1, 2.0);
    fillFlat(cr, kEnemyShot);
    capsule(cr, w / 2, 3.5, h - 3.5, 0.9);
    fillFlat(cr, kWhite);
}

// A finned body pointing straight down, exhaust at the top.
void missileBody(cairo_t* cr, double w, double h, Rgb body, Rgb fins, double flame) {
    const double cx = w / 2;
    const double top = flame, bottom = h - 0.8;
    // The glow is centred on the flame's root and fades out half a point inside the canvas:
    // cut off by the canvas's edge, it would show as a square halo. The flame's tip keeps off
    // the top edge too.
    glowEllipse(cr, cx, top, cx - 0.5, top - 0.5, kEnemyShot, 0.7);
    cairo_move_to(cr, cx - 1.8, top);
    cairo_curve_to(cr, cx - 1.5, top - flame * 0.6, cx - 0.4, 0.6, cx, 0.5);
    cairo_curve_to(cr, cx + 0.4, 0.6, cx + 1.5, top - flame * 0.6, cx + 1.8, top);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xffe27a));
    // Fins, their outlined tips inside the canvas.
    polygonPath(cr, {{cx - 1.5, top + 1}, {1.3, top + 4.5}, {1.3, top + 1.2}, {cx - 1.2, top}});
    shade(cr, fins, top, top + 5, 0.6);
    polygonPath(cr,
                {{cx + 1.5, top + 1}, {w - 1.3, top + 4.5}, {w - 1.3, top + 1.2}, {cx + 1.2, top}});
    shade(cr, fins, top, top + 5, 0.6);
    // Body and nose.
    const double bw = w * 0.22;
    cairo_move_to(cr, cx - bw, top);
    cairo_line_to(cr, cx + bw, top);
    cairo_line_to(cr, cx + bw, bottom - bw * 2.6);
    cairo_curve_to(cr, cx + bw, bottom - bw, cx + bw * 0.3, bottom, cx, bottom);
    cairo_curve_to(cr, cx - bw * 0.3, bottom, cx - bw, bottom - bw, cx - bw, bottom - bw * 2.6);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - bw, 0, cx + bw, 0);
    addStop(p, 0, darken(body, 0.2));
    addStop(p, 0.35, lighten(body, 0.55));
    addStop(p, 1, darken(body, 0.35));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeFlat(cr, kInk, 0.6);
    // Warhead band.
    cairo_rectangle(cr, cx - bw, bottom - bw * 3.6, bw * 2, 1.2);
    fillFlat(cr, kEnemyShot);
}

}  // namespace

FrameList drawShots() {
    FrameList frames;
    frames.push_back(makeFrame("main_player_beam.png", 6, 20, playerBeam));
    frames.push_back(makeFrame("main_enemy_beam.png", 14, 14, enemyBeam));
    // The spelling of the name is part of the key, and stagePreview asks for the same one, so both
    // must change together. The size appears twice, once for the frame and once for the painter,
    // and has to agree.
    frames.push_back(makeFrame("main_enemy_missle.png", 10, 24, [](cairo_t* cr) {
        missileBody(cr, 10, 24, hex(0xff8cc8), hex(0x8a1a6a), 6);
    }));
    frames.push_back(makeFrame("main_enemy_bullet_1.png", 9, 36, longBeam));
    frames.push_back(makeFrame("main_enemy_bullet_2.png", 11, 26, [](cairo_t* cr) {
        missileBody(cr, 11, 26, hex(0xff8a1f), hex(0x7a2cff), 7);
    }));
    return frames;
}

}  // namespace art
