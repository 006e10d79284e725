#include <cmath>

#include "families.h"
#include "shapes.h"
#include "text.h"
#include "ui_kit.h"

namespace art {

namespace {

// The bar fill sits inside the trough's rim; both pictures share one size so they line up.
constexpr double kBarInset = 3;

void gaugeFrame(cairo_t* cr) {
    roundedRect(cr, 1, 1, kGaugeW - 2, kGaugeH - 2, kGaugeH / 2 - 1);
    // Nearly opaque, so neither snow nor a passing ship lights up the label over the empty part.
    setColour(cr, hex(0x141634), 0.92);
    cairo_fill_preserve(cr);
    // The label's glyphs reach the rim, so it is a deep blue rather than white.
    strokeFlat(cr, hex(0x44508a), 1.6);
    roundedRect(cr, 1, 1, kGaugeW - 2, kGaugeH - 2, kGaugeH / 2 - 1);
    strokeFlat(cr, kInk, 0.6);
    // Quarter ticks.
    for (int i = 1; i < 4; ++i) {
        const double x = kBarInset + (kGaugeW - 2 * kBarInset) * i / 4;
        cairo_move_to(cr, x, kGaugeH - 5);
        cairo_line_to(cr, x, kGaugeH - 3.5);
    }
    strokeFlat(cr, kWhite, 0.8, 0.6);
}

void gaugeBar(cairo_t* cr) {
    const double h = kGaugeH - 2 * kBarInset;
    roundedRect(cr, kBarInset, kBarInset, kGaugeW - 2 * kBarInset, h, h / 2);
    fillGaugeColours(cr, kBarInset, kGaugeW - kBarInset);
    // A light line along the bottom instead of a sheen: the label's glyphs cover the rest.
    cairo_move_to(cr, kBarInset + h / 2, kBarInset + h - 1.2);
    cairo_line_to(cr, kGaugeW - kBarInset - h / 2, kBarInset + h - 1.2);
    strokeFlat(cr, hex(0x9ad8ff), 0.9, 0.8);
}

void pauseButton(cairo_t* cr) {
    cairo_arc(cr, 15, 15, 13.5, 0, 2 * kPi);
    shadeRound(cr, hex(0x4a6cff), 11, 9, 17, 1.4);
    cairo_arc(cr, 15, 15, 13.5, 0, 2 * kPi);
    strokeFlat(cr, kWhite, 1.2);
    for (double x : {10.5, 16.5}) {
        roundedRect(cr, x, 8.5, 3.5, 13, 1.2);
        setColour(cr, kWhite);
        cairo_fill_preserve(cr);
        strokeFlat(cr, kInk, 0.6);
    }
    sheen(cr, 11, 8, 5, 2.5, 0.35);
}

// The warning banner: hazard stripes top and bottom and a red band; the two frames shift the
// stripes by half a period and swap the band's brightness so the banner seems to crawl.
void warningBanner(cairo_t* cr, int phase) {
    const double w = 320, h = 64;
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
    const double a = phase == 0 ? 0.62 : 0.45;
    addStop(band, 0, hex(0xff1a3c), 0);
    addStop(band, 0.25, hex(0xff1a3c), a);
    addStop(band, 0.5, hex(0xff5a6e), a + 0.15);
    addStop(band, 0.75, hex(0xff1a3c), a);
    addStop(band, 1, hex(0xff1a3c), 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, 8, w, h - 16);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    const double shift = phase == 0 ? 0 : 8;
    // Faint chevrons that step along with the stripes.
    for (double x = -20 + shift * 2.5; x < w + 20; x += 40) {
        polygonPath(cr, {{x, 14},
                         {x + 10, 14},
                         {x + 22, h / 2},
                         {x + 10, h - 14},
                         {x, h - 14},
                         {x + 12, h / 2}});
        fillFlat(cr, kWhite, 0.16);
    }
    for (double y : {2.0, h - 10.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, w, 8);
        cairo_clip(cr);
        setColour(cr, hex(0x1a1020), 0.9);
        cairo_paint(cr);
        for (double x = -16 + shift; x < w + 16; x += 16) {
            polygonPath(cr, {{x, y + 8}, {x + 8, y}, {x + 16, y}, {x + 8, y + 8}});
        }
        fillFlat(cr, hex(0xffd21f));
        cairo_restore(cr);
    }
}

void warningCaption(cairo_t* cr) {
    drawText(cr, "WARNING", 120, 24,
             {.size = 40,
              .top = hex(0xffffff),
              .bottom = hex(0xffc2cc),
              .outline = hex(0x8a0018),
              .outlineWidth = 5,
              .maxWidth = 236,
              .shadow = 2});
}

void clearLogo(cairo_t* cr) {
    glowEllipse(cr, 130, 32, 128, 31, hex(0xfff3a0), 0.45);
    drawText(cr, "STAGE CLEAR", 130, 32,
             {.size = 36,
              .top = hex(0xfff7b0),
              .bottom = hex(0xff9a1f),
              .outline = hex(0x6a2a00),
              .outlineWidth = 5,
              .maxWidth = 252,
              .shadow = 2});
    for (double x : {14.0, 246.0}) {
        starPath(cr, x, 12, 7, 2.6, 4, 0);
        setColour(cr, kWhite);
        cairo_fill(cr);
    }
}

void tapToStart(cairo_t* cr) {
    roundedRect(cr, 6, 3, 208, 26, 13);
    setColour(cr, hex(0x141634), 0.55);
    cairo_fill(cr);
    drawText(cr, "TAP TO START", 110, 16,
             {.size = 20,
              .top = kWhite,
              .bottom = hex(0xbfeaff),
              .outline = hex(0x1a3a8a),
              .outlineWidth = 3.5,
              .maxWidth = 200});
}

}  // namespace

FrameList drawHud() {
    FrameList frames;
    frames.push_back(makeFrame("main_frame_distance_1.png", kGaugeW, kGaugeH, gaugeFrame));
    frames.push_back(makeFrame("main_frame_distance_2.png", kGaugeW, kGaugeH, gaugeBar));
    frames.push_back(makeFrame("main_btn_pause.png", 30, 30, pauseButton));
    frames.push_back(
        makeFrame("main_warning_1.png", 320, 64, [](cairo_t* cr) { warningBanner(cr, 0); }));
    frames.push_back(
        makeFrame("main_warning_2.png", 320, 64, [](cairo_t* cr) { warningBanner(cr, 1); }));
    frames.push_back(makeFrame("main_warning_3.png", 240, 48, warningCaption));
    frames.push_back(makeFrame("main_logo_clear.png", 260, 64, clearLogo));
    frames.push_back(makeFrame("main_taptostart.png", 220, 32, tapToStart));
    return frames;
}

}  // namespace art
