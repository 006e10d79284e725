/*
 * Copies drawn frames pixel by pixel into one atlas, and compares a saved atlas with the same
 * frames. Composing and checking both go through atlasPosition, so they agree on where a pixel
 * belongs. Frames and packing.places are matched by index and must keep the same order.
 */
#include "atlas.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    // The stride is in bytes and may exceed four times the width, so rows are stepped in bytes and
    // only then read as 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

void setPixel(cairo_surface_t* s, int x, int y, std::uint32_t v) {
    unsigned char* row = cairo_image_surface_get_data(s) +
                         static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    reinterpret_cast<std::uint32_t*>(row)[x] = v;
}

// Where source pixel (sx, sy) of a frame lands in the atlas.
void atlasPosition(const Frame& f, const Placement& p, int sx, int sy, int& ax, int& ay) {
    // A frame 3 wide and 2 high, turned and placed at (10, 20), covers 2 by 3 pixels: source (0,
    // 0) lands at (11, 20) and source (2, 1) at (10, 22).
    if (p.rotated) {
        // Turned clockwise: the frame's top row becomes the rightmost column.
        ax = p.x + (f.height() - 1 - sy);
        ay = p.y + sx;
    } else {
        ax = p.x + sx;
        ay = p.y + sy;
    }
}

bool closeEnough(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff);
        const int cb = static_cast<int>((b >> shift) & 0xff);
        // Each of the four channels may be off by 2: 0x80 against 0x82 passes, against 0x83 fails.
        if (std::abs(ca - cb) > 2) return false;
    }
    return true;
}

}  // namespace

Surface composeAtlas(const FrameList& frames, const Packing& packing) {
    Surface atlas = newSurface(packing.width, packing.height);
    // Cairo wants a flush before its pixels are touched directly, and mark_dirty afterwards so
    // that it does not go on using stale contents.
    cairo_surface_flush(atlas.get());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (int sy = 0; sy < f.height(); ++sy) {
            for (int sx = 0; sx < f.width(); ++sx) {
                int ax = 0, ay = 0;
                atlasPosition(f, packing.places[i], sx, sy, ax, ay);
                setPixel(atlas.get(), ax, ay, pixel(f.surface.get(), sx, sy));
            }
        }
    }
    cairo_surface_mark_dirty(atlas.get());
    return atlas;
}

std::string verifyAtlas(const std::string& pngPath, const FrameList& frames,
                        const Packing& packing) {
    Surface back{cairo_image_surface_create_from_png(pngPath.c_str())};
    if (cairo_surface_status(back.get()) != CAIRO_STATUS_SUCCESS)
        return pngPath +
               ": cannot read back: " + cairo_status_to_string(cairo_surface_status(back.get()));
    // The size is compared first because the loops below index the pixels with places worked out
    // for the packing's size.
    if (cairo_image_surface_get_width(back.get()) != packing.width ||
        cairo_image_surface_get_height(back.get()) != packing.height)
        return pngPath + ": read back with a different size";
    cairo_surface_flush(back.get());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (int sy = 0; sy < f.height(); ++sy) {
            for (int sx = 0; sx < f.width(); ++sx) {
                int ax = 0, ay = 0;
                atlasPosition(f, packing.places[i], sx, sy, ax, ay);
                if (!closeEnough(pixel(back.get(), ax, ay), pixel(f.surface.get(), sx, sy))) {
                    // The first mismatch ends the check; its coordinates are those of the frame as
                    // drawn, before any turn or offset.
                    return pngPath + ": frame " + f.name + " differs at (" + std::to_string(sx) +
                           ", " + std::to_string(sy) + ")";
                }
            }
        }
    }
    return {};
}

void writePng(cairo_surface_t* surface, const std::string& path) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "brevlin-art: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        std::exit(1);
    }
}

}  // namespace art
