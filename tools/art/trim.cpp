/*
 * Cuts frames down to their visible pixels and stores identical results once. For each frame
 * trimFrames finds the box, copies it out, looks for an equal picture already kept, and records a
 * slot with the picture's index and offset. Pixels are read as 32-bit words with alpha in the top
 * byte, as in Cairo's ARGB32 format.
 */
#include "trim.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace art {

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The stride is in bytes, so the offset is added to the byte pointer before the cast to pixels.
const std::uint32_t* row(cairo_surface_t* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                  static_cast<std::ptrdiff_t>(y) *
                                                      cairo_image_surface_get_stride(s));
}

// The smallest box holding every pixel with any coverage. A frame with none keeps one pixel,
// so it still has a place in the atlas.
Box visibleBox(const Frame& f) {
    // The bounds start inside out, so the first visible pixel sets all four, and right stays at -1
    // if there is none.
    int left = f.width(), right = -1, top = f.height(), bottom = -1;
    for (int y = 0; y < f.height(); ++y) {
        const std::uint32_t* px = row(f.surface.get(), y);
        for (int x = 0; x < f.width(); ++x) {
            if ((px[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    // Both ends are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

Surface cut(const Frame& f, const Box& b) {
    Surface s = newSurface(b.w, b.h);
    cairo_surface_flush(s.get());
    for (int y = 0; y < b.h; ++y) {
        auto* to = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get()) +
                                                    static_cast<std::ptrdiff_t>(y) *
                                                        cairo_image_surface_get_stride(s.get()));
        // Rows are copied one at a time because the two surfaces can have different strides.
        std::memcpy(to, row(f.surface.get(), b.y + y) + b.x, sizeof(std::uint32_t) * b.w);
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

bool samePixels(const Frame& a, const Frame& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        // Compares only the pixels of the row, since the padding up to the stride is not part of
        // the picture.
        if (std::memcmp(row(a.surface.get(), y), row(b.surface.get(), y),
                        sizeof(std::uint32_t) * a.width()) != 0)
            return false;
    }
    return true;
}

}  // namespace

TrimmedSheet trimFrames(const FrameList& frames) {
    TrimmedSheet sheet;
    for (const Frame& f : frames) {
        const Box b = visibleBox(f);
        Frame picture{f.name, cut(f, b)};
        std::size_t index = 0;
        while (index < sheet.pictures.size() && !samePixels(sheet.pictures[index], picture))
            ++index;
        if (index == sheet.pictures.size()) sheet.pictures.push_back(std::move(picture));
        // Uses f.name because picture may have just been moved from. The index holds in both
        // cases: a new picture lands at the old size of the list.
        sheet.slots.push_back({f.name, index, b.x, b.y, f.width(), f.height()});
    }
    return sheet;
}

}  // namespace art
