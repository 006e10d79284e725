#include <cmath>

#include "families.h"
#include "shapes.h"
#include "text.h"
#include "ui_kit.h"

namespace art {

namespace {

constexpr double kLoadingW = 220, kLoadingH = 56;
// The overlay centres this picture on its 250-point panel and puts the spinner's centre at the
// panel's left edge + twice the spinner's width; the dark slot waits for it there.
constexpr double kPanelW = 250;
constexpr double kSpinnerSize = 24;
constexpr double kSpinnerSlotX = kLoadingW / 2 - (kPanelW / 2 - 2 * kSpinnerSize);
constexpr double kHeadingW = 200, kHeadingH = 52;

void loadingPlate(cairo_t* cr) {
    roundedRect(cr, 1, 1, kLoadingW - 2, kLoadingH - 2, 16);
    setColour(cr, hex(0x141634), 0.85);
    cairo_fill_preserve(cr);
    strokeFlat(cr, kWhite, 1.6);
    cairo_arc(cr, kSpinnerSlotX, kLoadingH / 2, 16, 0, 2 * kPi);
    setColour(cr, hex(0x2a2f66));
    cairo_fill(cr);
    drawText(cr, "NOW LOADING", (kSpinnerSlotX + 18 + kLoadingW - 6) / 2, kLoadingH / 2 - 1,
             {.size = 18,
              .top = kWhite,
              .bottom = hex(0xbfeaff),
              .outline = hex(0x1a3a8a),
              .outlineWidth = 3,
              .maxWidth = 150});
}

// Twelve dots with a fading tail, so the turning is visible at any angle.
void spinner(cairo_t* cr) {
    const double c = kSpinnerSize / 2;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        const double alpha = 0.15 + 0.85 * i / 11.0;
        cairo_arc(cr, c + 8.5 * std::cos(a), c + 8.5 * std::sin(a), 1.4 + 1.4 * i / 11.0, 0,
                  2 * kPi);
        fillFlat(cr, mix(hex(0x35e6ff), kWhite, i / 11.0), alpha);
    }
}

// The pause menu's heading, in the lettering of the warning and the clear logo, with a dark
// halo so it reads over the dimmed stage whatever lies beneath.
void pauseHeading(cairo_t* cr) {
    glowEllipse(cr, kHeadingW / 2, kHeadingH / 2, kHeadingW / 2 - 2, kHeadingH / 2 - 2,
                hex(0x141634), 0.7);
    drawText(cr, "PAUSED", kHeadingW / 2, kHeadingH / 2,
             {.size = 36,
              .top = kWhite,
              .bottom = hex(0xbfeaff),
              .outline = hex(0x1a3a8a),
              .outlineWidth = 5,
              .maxWidth = kHeadingW - 24,
              .shadow = 2});
}

}  // namespace

FrameList drawLoading() {
    FrameList frames;
    frames.push_back(
        labelButton("main_btn_backgame.png", 140, 44, kButtonPink, {"BACK TO GAME"}, 15));
    frames.push_back(
        labelButton("main_btn_backtitle.png", 140, 44, kButtonBlue, {"BACK TO TITLE"}, 15));
    frames.push_back(labelButton("main_btn.png", 140, 40, kButtonOrange, {"MORE APPS"}, 15));
    frames.push_back(makeFrame("loading_btn_1.png", kLoadingW, kLoadingH, loadingPlate));
    frames.push_back(labelButton("loading_btn_2.png", 200, 60, kButtonPink, {"PLAY"}, 28));
    frames.push_back(makeFrame("loading_gage.png", kSpinnerSize, kSpinnerSize, spinner));
    frames.push_back(makeFrame("main_logo_pause.png", kHeadingW, kHeadingH, pauseHeading));
    return frames;
}

}  // namespace art
