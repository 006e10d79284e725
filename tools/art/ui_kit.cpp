/*
 * Paints the shared parts of the menus and the gauge: plates, labels, panels and a colour
 * gradient. labelButton puts a plate and its label into one frame, plate first so that the text
 * lies on top. The other painters draw straight onto the caller's context, and fillGaugeColours
 * uses up the path the caller has set.
 */
#include "ui_kit.h"

#include <algorithm>

#include "shapes.h"
#include "text.h"

namespace art {

void buttonPlate(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
    // Half the height is the largest radius that fits, so a plate 20 high gets round ends of 10
    // and one 54 high gets 14.
    const double r = std::min(h / 2, 14.0);
    // Drop edge under the plate, as if it were raised.
    roundedRect(cr, x + 1, y + 3, w - 2, h - 4, r);
    fillFlat(cr, darken(colour, 0.45));
    roundedRect(cr, x + 1, y + 1, w - 2, h - 4, r);
    shade(cr, colour, y + 1, y + h - 3, 1.6);
    // The rim lies 2 points inside the plate, and its radius shrinks by the same 2 so the corners
    // stay parallel.
    roundedRect(cr, x + 3, y + 3, w - 6, h - 8, r - 2);
    strokeFlat(cr, kWhite, 1.2, 0.8);
    roundedRect(cr, x + 6, y + 4.5, w - 12, (h - 8) * 0.38, r * 0.6);
    fillFlat(cr, kWhite, 0.3);
}

void buttonLabel(cairo_t* cr, double x, double y, double w, double h,
                 std::initializer_list<std::string_view> lines, double size) {
    const double lineH = size * 1.08;
    // Centres the block of lines on the face, which sits a little above the drop edge. For h = 54,
    // size 24 and two lines, lineH is 25.92 and the centres fall at y + 13.04 and y + 38.96.
    double cy = y + (h - 2) / 2 - lineH * (static_cast<double>(lines.size()) - 1) / 2;
    // Each line is fitted to the width by itself, so a long one can come out smaller than its
    // neighbours.
    for (std::string_view line : lines) {
        drawText(cr, line, x + w / 2, cy,
                 {.size = size,
                  .top = kWhite,
                  .bottom = hex(0xeef4ff),
                  .outline = kInk,
                  .outlineWidth = size * 0.22,
                  .maxWidth = w - 12});
        cy += lineH;
    }
}

Frame labelButton(const char* name, double w, double h, Rgb colour,
                  std::initializer_list<std::string_view> lines, double size) {
    return makeFrame(name, w, h, [&](cairo_t* cr) {
        buttonPlate(cr, 0, 0, w, h, colour);
        buttonLabel(cr, 0, 0, w, h, lines, size);
    });
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(p, 0, hex(0xffffff), 0.92);
    addStop(p, 1, hex(0xdbe8ff), 0.92);
    cairo_set_source(cr, p);
    // Keeps the path so the dark border can be stroked along the same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeFlat(cr, kInk, 1.6);
    roundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, radius - 2);
    strokeFlat(cr, hex(0x7fb0ff), 1.4);
}

void fillGaugeColours(cairo_t* cr, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    // Deep tones: the HUD's bright green percentage reads over them at 4:1 or more.
    addStop(p, 0, hex(0x1a55b8));
    addStop(p, 0.55, hex(0x6a2ad0));
    addStop(p, 1, hex(0xb0155f));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace art
