#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string_view>

#include "colour.h"
#include "frame.h"

// The look every menu button shares: a glossy rounded plate with a white rim and an outlined
// label.
namespace art {

constexpr Rgb kButtonBlue = hex(0x3f7bff);
constexpr Rgb kButtonPink = hex(0xff4f9a);
constexpr Rgb kButtonOrange = hex(0xff8a1f);
constexpr Rgb kButtonGreen = hex(0x22b573);
constexpr Rgb kButtonPurple = hex(0x8a5cff);
constexpr Rgb kButtonTeal = hex(0x1fb5c9);

// The plate alone, filling (x, y, w, h).
void buttonPlate(cairo_t* cr, double x, double y, double w, double h, Rgb colour);

// Centred label lines in a box of (x, y, w, h).
void buttonLabel(cairo_t* cr, double x, double y, double w, double h,
                 std::initializer_list<std::string_view> lines, double size);

// A w x h point frame holding a plate with its label.
Frame labelButton(const char* name, double w, double h, Rgb colour,
                  std::initializer_list<std::string_view> lines, double size);

// A translucent panel with a white border, for menus to sit on.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius);

// The HUD's progress gauge, in points. The game sets its label a third of the gauge's height
// below its top, so at this height the trough reaches above the label's glyphs.
constexpr double kGaugeW = 200, kGaugeH = 26;

// Fills the current path with the distance gauge's colours, blue at x0 to pink at x1.
void fillGaugeColours(cairo_t* cr, double x0, double x1);

}  // namespace art
