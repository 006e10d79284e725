/*
 * Draws the help page, the dimmed backdrop that closes it, two arrow buttons and a dot. The page
 * is built up from its backing: panel, heading, four rows placed by index, then the prompt strip.
 * A row receives its icon as a function that draws into a box from its top-left corner, and the
 * icons share small helpers for the frame, the heroine and the finger. Sizes are in points, and
 * makeFrame does the scaling to pixels.
 */
#include <cmath>
#include <string_view>

#include "families.h"
#include "heroine.h"
#include "icons.h"
#include "scenery.h"
#include "shapes.h"
#include "text.h"
#include "ui_kit.h"

namespace art {

namespace {

// The page ends in a prompt strip: the start screen shows this page until the first tap.
constexpr double kPageW = 280, kPageH = 432, kPromptH = 28;
// Four rows start at 62, 142, 222 and 302 and end at 382, which leaves 12 before the prompt at
// 394. A fifth would not fit without a taller page.
constexpr double kRowTop = 62, kRowH = 80;
constexpr double kIconBox = 64;

void miniHeroine(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    // Puts the scaled figure's middle at (cx, cy). The offset is already multiplied by scale, so
    // the move must come before cairo_scale.
    cairo_translate(cr, cx - kHeroineWidth * scale / 2, cy - kHeroineHeight * scale / 2);
    cairo_scale(cr, scale, scale);
    drawHeroine(cr, 0);
    cairo_restore(cr);
}

void fingertip(cairo_t* cr, double x, double y, bool pressing) {
    if (pressing) {
        for (double r : {7.0, 11.0}) {
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            strokeFlat(cr, hex(0xff4f9a), 1.4, 0.8);
        }
    }
    // The finger starts 4 above y and hangs 16 below it, so (x, y) is where the tip touches and
    // the rings are centred.
    roundedRect(cr, x - 4.5, y - 4, 9, 20, 4.5);
    shade(cr, hex(0xffd9c2), y - 4, y + 16, 1.2);
    roundedRect(cr, x - 2.6, y - 2.4, 5.2, 5, 2);
    fillFlat(cr, kWhite, 0.8);
}

void iconFrame(cairo_t* cr, double x, double y, Rgb tint) {
    roundedRect(cr, x, y, kIconBox, kIconBox, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + kIconBox);
    addStop(p, 0, lighten(tint, 0.55));
    addStop(p, 1, lighten(tint, 0.2));
    cairo_set_source(cr, p);
    // Keeps the path so the ink outline can follow the same box.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeFlat(cr, kInk, 1.2);
}

void steerIcon(cairo_t* cr, double x, double y) {
    iconFrame(cr, x, y, hex(0x7fd0ff));
    miniHeroine(cr, x + 22, y + 22, 0.62);
    // The finger's slide and the same slide of the heroine.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x + 8, y + 50);
        cairo_line_to(cr, x + 30, y + 50);
        cairo_move_to(cr, x + 34, y + 14);
        cairo_line_to(cr, x + 54, y + 14);
        // Ink goes down first at 3.2 and white over it at 1.5, leaving a dark edge of 0.85 on both
        // sides.
        strokeFlat(cr, pass == 0 ? kInk : kWhite, pass == 0 ? 3.2 : 1.5);
    }
    for (double ay : {14.0, 50.0}) {
        // The upper arrow, at 14, ends at x + 58 and the lower, at 50, at x + 32; both heads reach
        // back over the end of their line.
        const double ax = ay < 20 ? x + 58 : x + 32;
        polygonPath(cr, {{ax, y + ay}, {ax - 6, y + ay - 4}, {ax - 6, y + ay + 4}});
        setColour(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        // Stroking before filling lets the white cover the inner half of the line, so 0.6 of ink
        // shows outside the head.
        cairo_stroke_preserve(cr);
        fillFlat(cr, kWhite);
    }
    fingertip(cr, x + 44, y + 44, false);
}

void fireIcon(cairo_t* cr, double x, double y) {
    iconFrame(cr, x, y, hex(0xffb0d8));
    for (double dx : {-12.0, -4.0, 4.0, 12.0}) {
        // The shots form a shallow arch: the inner pair is at y + 11.6 and the outer pair at y +
        // 14.8.
        const double bx = x + 32 + dx, by = y + 10 + std::fabs(dx) * 0.4;
        glow(cr, bx, by, 5, hex(0x35e6ff), 0.9);
        roundedRect(cr, bx - 1.3, by - 5, 2.6, 10, 1.3);
        fillFlat(cr, kWhite);
    }
    miniHeroine(cr, x + 32, y + 30, 0.55);
    fingertip(cr, x + 48, y + 46, true);
}

void hitIcon(cairo_t* cr, double x, double y) {
    iconFrame(cr, x, y, hex(0xffc47a));
    miniHeroine(cr, x + 32, y + 38, 0.62);
    glow(cr, x + 32, y + 14, 10, hex(0xff2fa8), 0.9);
    cairo_arc(cr, x + 32, y + 14, 4, 0, 2 * kPi);
    fillFlat(cr, kWhite);
    // Both strokes of the cross are in one path, so the ink of one does not cut across the red of
    // the other.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x + 44, y + 8);
        cairo_line_to(cr, x + 58, y + 22);
        cairo_move_to(cr, x + 58, y + 8);
        cairo_line_to(cr, x + 44, y + 22);
        strokeFlat(cr, pass == 0 ? kInk : hex(0xff3045), pass == 0 ? 5 : 2.8);
    }
}

void goalIcon(cairo_t* cr, double x, double y) {
    iconFrame(cr, x, y, hex(0xa8e88a));
    roundedRect(cr, x + 7, y + 36, 50, 12, 6);
    setColour(cr, hex(0x141634), 0.8);
    cairo_fill_preserve(cr);
    strokeFlat(cr, kWhite, 1.2);
    // Inset by 2 from the track and filled across its full width, to match the 100% above it.
    roundedRect(cr, x + 9, y + 38, 46, 8, 4);
    fillGaugeColours(cr, x + 9, x + 55);
    drawText(cr, "100%", x + 32, y + 20,
             {.size = 15,
              .top = hex(0x9cff5a),
              .bottom = hex(0x68e20d),
              .outline = kInk,
              .outlineWidth = 3,
              .maxWidth = 58});
}

void row(cairo_t* cr, int index, void (*icon)(cairo_t*, double, double), std::string_view head,
         std::string_view line1, std::string_view line2) {
    const double y = kRowTop + index * kRowH;
    icon(cr, 16, y + 6);
    // Text starts 10 past the icon box, which ends at 80, and has 280 - 90 - 12 = 178 of width.
    const double tx = 90, maxW = kPageW - tx - 12;
    drawText(cr, head, tx, y + 20,
             {.size = 15,
              .top = hex(0xff4f9a),
              .bottom = hex(0xd0206e),
              .outline = kWhite,
              .outlineWidth = 0,
              .maxWidth = maxW,
              .fromLeft = true});
    const TextStyle body{.size = 11,
                         .top = hex(0x3a3f6a),
                         .bottom = hex(0x3a3f6a),
                         .maxWidth = maxW,
                         .fromLeft = true};
    drawText(cr, line1, tx, y + 40, body);
    drawText(cr, line2, tx, y + 55, body);
    // Separators go between rows, so index 3, the last, gets none.
    if (index < 3) {
        cairo_move_to(cr, 18, y + kRowH - 2);
        cairo_line_to(cr, kPageW - 18, y + kRowH - 2);
        strokeFlat(cr, hex(0xb8c8ea), 1);
    }
}

// Says what a tap does on both screens that show the page: it starts the run from the start
// screen and closes the help on the title.
void prompt(cairo_t* cr) {
    const double y = kPageH - kPromptH - 10;
    roundedRect(cr, 18, y, kPageW - 36, kPromptH, kPromptH / 2);
    shade(cr, hex(0x3a6cf0), y, y + kPromptH, 1.4);
    drawText(cr, "TAP TO CONTINUE", kPageW / 2, y + kPromptH / 2,
             {.size = 15,
              .top = kWhite,
              .bottom = hex(0xdfeaff),
              .outline = kInk,
              .outlineWidth = 3,
              .maxWidth = kPageW - 60});
}

void helpPage(cairo_t* cr) {
    // An opaque backing, so nothing behind the page shows through its text.
    roundedRect(cr, 1, 1, kPageW - 2, kPageH - 2, 16);
    fillFlat(cr, hex(0xeef4ff));
    panel(cr, 0, 0, kPageW, kPageH, 16);
    roundedRect(cr, 14, 12, kPageW - 28, 36, 12);
    shade(cr, kButtonPink, 12, 48, 1.4);
    drawText(cr, "HOW TO PLAY", kPageW / 2, 30,
             {.size = 22,
              .top = kWhite,
              .bottom = hex(0xffe0ef),
              .outline = kInk,
              .outlineWidth = 4,
              .maxWidth = kPageW - 40});
    row(cr, 0, steerIcon, "DRAG ANYWHERE", "Slide your finger to steer.",
        "She moves as far as it does.");
    row(cr, 1, fireIcon, "HOLD TO FIRE", "She shoots while you touch", "the screen. Lift to stop.");
    row(cr, 2, hitIcon, "ONE HIT ENDS IT", "Any bullet or ship that", "touches her ends the run.");
    row(cr, 3, goalIcon, "REACH 100%", "Fly on to the boss and", "shoot it down to clear!");
    prompt(cr);
}

// The close button lies under the page and covers the whole screen, so a tap anywhere off the
// page closes the help.
void helpBack(cairo_t* cr) {
    setColour(cr, hex(0x0c0e24), 0.55);
    // Paint fills the whole frame, so the dimming covers the full column.
    cairo_paint(cr);
    // Close under the page: the game lifts this picture with the page's bottom edge when the
    // page shrinks on a squat window, and the caption must still clear the window's edge.
    const double y = kColumnH / 2 + kPageH / 2 + 17;
    // The top edge lies 5 below the page when the page is centred on the column, since 17 - 12 =
    // 5. The box is centred on x = 160, so it lines up with the caption as long as kColumnW / 2 is
    // 160 too.
    roundedRect(cr, 70, y - 12, 180, 24, 12);
    setColour(cr, hex(0x141634), 0.8);
    cairo_fill_preserve(cr);
    strokeFlat(cr, kWhite, 1.2);
    drawText(cr, "TAP HERE TO CLOSE", kColumnW / 2, y,
             {.size = 12, .top = kWhite, .bottom = hex(0xcfe0ff), .maxWidth = 170});
}

Frame arrowButton(const char* name, bool right) {
    return makeFrame(name, 40, 40, [right](cairo_t* cr) {
        cairo_arc(cr, 20, 20, 18, 0, 2 * kPi);
        shadeRound(cr, kButtonPink, 14, 12, 24, 1.6);
        cairo_arc(cr, 20, 20, 15.5, 0, 2 * kPi);
        strokeFlat(cr, kWhite, 1.2, 0.8);
        // Shifts the arrow 1 off the middle, to the right for the right button and to the left for
        // the other.
        arrowIcon(cr, right ? 21 : 19, 20, 20, right);
    });
}

}  // namespace

FrameList drawHelp() {
    FrameList frames;
    frames.push_back(makeFrame("help_back.png", kColumnW, kColumnH, helpBack));
    frames.push_back(makeFrame("help_help.png", kPageW, kPageH, helpPage));
    frames.push_back(arrowButton("help_btn_left.png", false));
    frames.push_back(arrowButton("help_btn_right.png", true));
    frames.push_back(makeFrame("help_point.png", 16, 16, [](cairo_t* cr) {
        cairo_arc(cr, 8, 8, 6, 0, 2 * kPi);
        shadeRound(cr, kWhite, 6, 6, 8, 1.4);
    }));
    return frames;
}

}  // namespace art
