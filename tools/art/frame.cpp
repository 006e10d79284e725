/*
 * Turns a drawing function given in points into a named image surface in pixels, and ends the
 * program with a message if Cairo reports an error.
 */
#include "frame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

Surface newSurface(int widthPx, int heightPx) {
    Surface s{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx)};
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "brevlin-art: cannot make a %d x %d surface\n", widthPx, heightPx);
        std::exit(1);
    }
    return s;
}

Frame makeFrame(std::string name, double wPt, double hPt, const DrawFn& draw) {
    const int w = static_cast<int>(std::lround(wPt * kContentScale));
    const int h = static_cast<int>(std::lround(hPt * kContentScale));
    Surface s = newSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, kContentScale, kContentScale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw(cr);
    // Cairo contexts keep their first error and ignore later drawing, so one check here covers the
    // whole of draw.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "brevlin-art: drawing %s failed: %s\n", name.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
        std::exit(1);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return Frame{std::move(name), std::move(s)};
}

void append(FrameList& into, FrameList more) {
    // Frame owns its surface through a unique_ptr, so it must be moved, not copied.
    for (Frame& f : more) into.push_back(std::move(f));
}

}  // namespace art
