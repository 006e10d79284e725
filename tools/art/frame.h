#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace art {

// Pictures are drawn in design points and stored at the game's content scale.
constexpr double kContentScale = 2.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// One named picture of a sprite sheet, in premultiplied ARGB32.
struct Frame {
    std::string name;
    Surface surface;

    int width() const { return cairo_image_surface_get_width(surface.get()); }
    int height() const { return cairo_image_surface_get_height(surface.get()); }
};

using FrameList = std::vector<Frame>;
using DrawFn = std::function<void(cairo_t*)>;

Surface newSurface(int widthPx, int heightPx);

// A frame of wPt x hPt points; `draw` paints in points with the origin at the top-left.
Frame makeFrame(std::string name, double wPt, double hPt, const DrawFn& draw);

// Appends `more` to `into`.
void append(FrameList& into, FrameList more);

}  // namespace art
