/*
 * Builds one tall picture that shows a list of frames in wrapped rows, with a title on top and a
 * caption under each frame. It goes through the list twice: the first pass works out a cell for
 * each frame and, from the last row, the sheet's height, which must be known before the surface
 * can be made. The second pass paints, matching frames[i] to cells[i], so both passes must keep
 * the same order.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"
#include "text.h"

namespace art {

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 18;
constexpr int kTitleHeight = 34;
constexpr double kMaxCell = 280;

struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
    double scale = 1;
};

// Shrinks to fit kMaxCell on the longer side but does not enlarge: 560x200 gives 0.5, while 100x50
// stays at 1.
double fitScale(const Frame& f) {
    return std::min(1.0, kMaxCell / std::max(f.width(), f.height()));
}

// The clip trims the squares that stick out when w or h is not a multiple of 8.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.78, 0.8, 0.84);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.66, 0.68, 0.73);
    const int step = 8;
    for (int j = 0; j * step < h; ++j)
        for (int i = (j % 2); i * step < w; i += 2)
            cairo_rectangle(cr, x + i * step, y + j * step, step, step);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

Surface contactSheet(const std::string& title, const FrameList& frames) {
    std::vector<Cell> cells;
    int x = kMargin, y = kMargin + kTitleHeight, rowH = 0;
    for (const Frame& f : frames) {
        Cell c;
        c.scale = fitScale(f);
        const int fw = static_cast<int>(std::ceil(f.width() * c.scale));
        const int fh = static_cast<int>(std::ceil(f.height() * c.scale));
        // Small frames still get a cell 150 wide so the caption has room; the picture is centred
        // in it later.
        c.w = std::max(fw, 150);
        c.h = fh;
        if (x + c.w > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowH + kLabelHeight + kMargin;
            rowH = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w + kMargin;
        rowH = std::max(rowH, c.h);
        cells.push_back(c);
    }
    // With no frames this is 46 + 0 + 18 + 12 = 76, just enough for the title strip.
    const int height = y + rowH + kLabelHeight + kMargin;

    Surface sheet = newSurface(kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.26);
    cairo_paint(cr);
    drawText(cr, title, kSheetWidth / 2.0, kMargin + kTitleHeight / 2.0 - 4,
             {.size = 20, .top = kWhite, .bottom = kWhite});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const Cell& c = cells[i];
        const double fw = f.width() * c.scale, fh = f.height() * c.scale;
        const double fx = c.x + (c.w - fw) / 2;
        checkerboard(cr, fx, c.y, fw, fh);
        cairo_save(cr);
        cairo_translate(cr, fx, c.y);
        cairo_scale(cr, c.scale, c.scale);
        cairo_set_source_surface(cr, f.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string label =
            f.name + "  " + std::to_string(f.width()) + "x" + std::to_string(f.height());
        drawText(cr, label, c.x + c.w / 2.0, c.y + c.h + kLabelHeight / 2.0 + 1,
                 {.size = 11,
                  .top = hex(0xe8ecf4),
                  .bottom = hex(0xe8ecf4),
                  .maxWidth = static_cast<double>(c.w + kMargin - 2)});
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet.get());
    return sheet;
}

}  // namespace art
