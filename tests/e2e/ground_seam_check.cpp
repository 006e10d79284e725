// ground_seam_check FILE.png...
// Looks for a seam across the scrolling ground in window frames: a pixel row
// that, over most of the middle half of the frame, is clearly darker than the
// rows above and below it. Prints each frame that has one; exit 1 if any does.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDarker = 12;           // brightness steps below both neighbours
constexpr double kAcrossShare = 0.8;  // of the middle half's width

int brightness(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b);
    return (r + g + b) / 3;
}

// The first row with a seam, or -1.
int seamRow(const SDL_Surface* s) {
    const int from = s->w / 4, to = 3 * s->w / 4;
    for (int y = 1; y + 1 < s->h; ++y) {
        int darker = 0;
        for (int x = from; x < to; ++x) {
            const int here = brightness(s, x, y);
            if (here + kDarker < brightness(s, x, y - 1) &&
                here + kDarker < brightness(s, x, y + 1)) {
                ++darker;
            }
        }
        if (darker > kAcrossShare * (to - from)) return y;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    int withSeam = 0;
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* loaded = IMG_Load(argv[i]);
        SDL_Surface* frame =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (!frame) {
            std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], IMG_GetError());
            return 2;
        }
        if (const int row = seamRow(frame); row >= 0) {
            std::printf("%s: dark seam across row %d\n", argv[i], row);
            ++withSeam;
        }
        SDL_FreeSurface(frame);
    }
    std::printf("%d of %d frames with a seam\n", withSeam, argc - 1);
    return withSeam == 0 ? 0 : 1;
}
