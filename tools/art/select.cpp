/*
 * Builds the frames of the stage select screen: its backing panel, one button per area, the clear
 * mark and the back button. drawSelect names each frame and hands its painter to makeFrame. An
 * area button reads its texts, colour and view from kAreas and shows a reduced cut of the picture
 * made by paintAreaView.
 */
#include <string>

#include "families.h"
#include "scenery.h"
#include "shapes.h"
#include "text.h"
#include "ui_kit.h"

namespace art {

namespace {

// Area buttons keep the 602 : 310 shape the screen's label and clear-mark fractions assume:
// the best value goes at (0.635, 0.239) and the clear mark at (0.847, 0.839) of the button,
// measured from its bottom-left corner, so those places are left plain.
constexpr double kAreaW = 210, kAreaH = 108;
// The fractions count up from the bottom while drawing counts down from the top, hence the 1 - for
// y. The point works out at about (133.4, 82.2) on the 210 by 108 button.
constexpr double kBestX = kAreaW * 382.5 / 602, kBestY = kAreaH * (1 - 74.0 / 310);
constexpr double kFrameW = 290, kFrameH = 456;

// One button's content.
struct Area {
    const char* title;
    const char* place;
    Rgb colour;
    Pt view;  // top-left of the part of the area's ground the button shows, in column points
};

// Row order is the area number less one. At half scale the 60 by 88 window shows 120 by 176 column
// points, so a view may start no further than (200, 392) without running off the column. Area 2
// shows x 180 to 300 and y 300 to 476, which frames the pond at (240, 380).
constexpr Area kAreas[] = {{"AREA 1", "GRASSLAND", hex(0x22b573), {110, 10}},
                           {"AREA 2", "DESERT", hex(0xff8a1f), {180, 300}},
                           {"AREA 3", "SNOW MOUNTAIN", hex(0x3f7bff), {40, 90}}};

// `area` must be 1 to 3, since it indexes kAreas unchecked.
void areaButton(cairo_t* cr, int area) {
    const Area& a = kAreas[area - 1];
    buttonPlate(cr, 0, 0, kAreaW, kAreaH, a.colour);
    // A window onto the area's own ground.
    const double tx = 8, ty = 8, tw = 60, th = kAreaH - 20;
    cairo_save(cr);
    roundedRect(cr, tx, ty, tw, th, 9);
    cairo_clip(cr);
    // Moves the view's corner onto the window's: a column point at view.x lands on tx - view.x *
    // 0.5 + view.x * 0.5 = tx. The translation must come before the scale, or tx itself would be
    // halved.
    cairo_translate(cr, tx - a.view.x * 0.5, ty - a.view.y * 0.5);
    cairo_scale(cr, 0.5, 0.5);
    paintAreaView(cr, area);
    cairo_restore(cr);
    // Clipping used up the path, so the window is outlined anew, after the restore so that the
    // line is neither clipped nor halved in width.
    roundedRect(cr, tx, ty, tw, th, 9);
    strokeFlat(cr, kInk, 1.6);
    roundedRect(cr, tx + 1.5, ty + 1.5, tw - 3, th - 3, 8);
    strokeFlat(cr, kWhite, 1.2, 0.9);

    // The title may run from 78 to 148, which ends before a 56-point clear mark centred at 0.847
    // of the width, as that begins near 150.
    drawText(cr, a.title, 78, 25,
             {.size = 20,
              .top = kWhite,
              .bottom = hex(0xeef4ff),
              .outline = kInk,
              .outlineWidth = 4,
              .maxWidth = 70,
              .fromLeft = true});
    drawText(cr, a.place, 78, 50,
             {.size = 13,
              .top = kWhite,
              .bottom = hex(0xeef4ff),
              .outline = kInk,
              .outlineWidth = 3,
              .maxWidth = kAreaW - 86,
              .fromLeft = true});
    // The plain slot the game writes the best score into.
    roundedRect(cr, kBestX - 27, kBestY - 11, 54, 22, 11);
    setColour(cr, hex(0x141634), 0.45);
    cairo_fill_preserve(cr);
    strokeFlat(cr, kWhite, 1, 0.8);
    drawText(cr, "BEST", kBestX - 44, kBestY,
             {.size = 10, .top = kWhite, .bottom = kWhite, .outline = kInk, .outlineWidth = 2.2});
}

void selectFrame(cairo_t* cr) {
    panel(cr, 0, 0, kFrameW, kFrameH, 18);
    roundedRect(cr, 18, 18, kFrameW - 36, 42, 14);
    shade(cr, kButtonPink, 18, 60, 1.6);
    drawText(cr, "STAGE SELECT", kFrameW / 2, 39,
             {.size = 24,
              .top = kWhite,
              .bottom = hex(0xffe0ef),
              .outline = kInk,
              .outlineWidth = 4.4,
              .maxWidth = kFrameW - 60});
}

void clearMark(cairo_t* cr) {
    cairo_save(cr);
    // Moves the origin to the middle of the 56 by 28 frame, so the mark turns about its own
    // centre; the negative angle raises its right end by roughly 10 degrees.
    cairo_translate(cr, 28, 14);
    cairo_rotate(cr, -0.18);
    roundedRect(cr, -25, -11, 50, 22, 6);
    setColour(cr, hex(0xffe14a));
    cairo_fill_preserve(cr);
    strokeFlat(cr, hex(0xd0202e), 2.2);
    roundedRect(cr, -22, -8, 44, 16, 4);
    strokeFlat(cr, hex(0xd0202e), 0.9);
    drawText(cr, "CLEAR", 0, 0,
             {.size = 12, .top = hex(0xd0202e), .bottom = hex(0xa0101e), .maxWidth = 40});
    cairo_restore(cr);
}

}  // namespace

FrameList drawSelect() {
    FrameList frames;
    frames.push_back(makeFrame("main_select_frame.png", kFrameW, kFrameH, selectFrame));
    for (int area = 1; area <= 3; ++area) {
        // The area is captured by value, so each painter keeps its own number as the loop moves
        // on.
        frames.push_back(makeFrame("main_select_btn_area_" + std::to_string(area) + ".png", kAreaW,
                                   kAreaH, [area](cairo_t* cr) { areaButton(cr, area); }));
    }
    frames.push_back(makeFrame("main_select_clear.png", 56, 28, clearMark));
    frames.push_back(labelButton("main_select_btn_back.png", 120, 34, kButtonBlue, {"BACK"}, 16));
    return frames;
}

}  // namespace art
