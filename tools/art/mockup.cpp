/*
 * Draws named frames through a cairo context, turning positions in points with y up into cairo's y
 * down. Placing and measuring both go through frame(), so a missing name is reported on each use,
 * draws nothing and measures 0. The lookup is held by reference and must outlive the object.
 */
#include "mockup.h"

#include <cstdio>

#include "shapes.h"

namespace art {

const Frame* Mockup::frame(std::string_view name) const {
    const Frame* f = find_(name);
    if (f == nullptr) {
        std::fprintf(stderr, "brevlin-art: mock-up: no frame %.*s\n", static_cast<int>(name.size()),
                     name.data());
    }
    return f;
}

void Mockup::put(std::string_view name, double x, double y, double degrees, double scale) {
    const Frame* f = frame(name);
    if (f == nullptr) return;
    cairo_save(cr_);
    // Cairo applies these steps to the picture in reverse: centred on the origin, scaled, turned,
    // then moved into place.
    cairo_translate(cr_, originX_ + x, screenH_ - y);
    cairo_rotate(cr_, degrees * kPi / 180);
    cairo_scale(cr_, scale / kContentScale, scale / kContentScale);
    cairo_set_source_surface(cr_, f->surface.get(), -f->width() / 2.0, -f->height() / 2.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Mockup::putLeft(std::string_view name, double x, double y) {
    put(name, x + widthOf(name) / 2, y);
}

void Mockup::dim(double alpha, double screenW) {
    cairo_rectangle(cr_, originX_, 0, screenW, screenH_);
    setColour(cr_, hex(0x000000), alpha);
    cairo_fill(cr_);
}

double Mockup::widthOf(std::string_view name) const {
    const Frame* f = frame(name);
    return f ? f->width() / kContentScale : 0;
}

double Mockup::heightOf(std::string_view name) const {
    const Frame* f = frame(name);
    return f ? f->height() / kContentScale : 0;
}

}  // namespace art
