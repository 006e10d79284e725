/*
 * Loads reference images and measures how far two pictures agree, pixel by pixel. Both the score
 * and the difference image rest on one per-pixel test, so the red pixels in the image are exactly
 * those the score counts as misses. The pixel data is tightly packed RGBA, while SDL surfaces may
 * pad their rows, so copies between them go row by row.
 */
#include "frame_compare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bridge_test {

namespace {

// The limit is inclusive and alpha counts too: with tolerance 8, 100 against 108 passes and 100
// against 109 fails. One channel beyond it fails the whole pixel.
bool pixelWithin(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(int{a[c]} - int{b[c]}) > tolerance) return false;
    }
    return true;
}

}  // namespace

Picture loadPng(const std::string& path) {
    Picture picture;
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) return picture;
    // RGBA32 means bytes in the order R, G, B, A on any machine, which the comparison relies on
    // whatever format the PNG had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const auto row = static_cast<size_t>(rgba->w) * 4;
    picture.pixels.resize(row * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            picture.pixels.data() + static_cast<size_t>(y) * row,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
            row);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

double shareWithin(const Picture& a, const Picture& b, int tolerance) {
    // The empty check also keeps the division below from dividing by zero, so two empty pictures
    // score 0, not 1.
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 0.0;
    const size_t count = a.pixels.size() / 4;
    size_t close = 0;
    for (size_t i = 0; i < count; ++i) {
        if (pixelWithin(&a.pixels[i * 4], &b.pixels[i * 4], tolerance)) ++close;
    }
    return static_cast<double>(close) / static_cast<double>(count);
}

bool writeDiff(const Picture& a, const Picture& b, int tolerance, const std::string& path) {
    if (a.width != b.width || a.height != b.height) return false;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return false;
    for (int y = 0; y < a.height; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < a.width; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) *
                4;
            uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
            if (pixelWithin(&a.pixels[i], &b.pixels[i], tolerance)) {
                // Matching pixels keep a quarter of their brightness, 200 becoming 50 and 255
                // becoming 63, so the full red of a mismatch stands out.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(a.pixels[i + static_cast<size_t>(c)] / 4);
                p[3] = 255;
            } else {
                p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
            }
        }
    }
    const bool written = IMG_SavePNG(out, path.c_str()) == 0;
    SDL_FreeSurface(out);
    return written;
}

}  // namespace bridge_test
