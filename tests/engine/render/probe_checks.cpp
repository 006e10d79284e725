/*
 * Compares the probe scene's expected colours with what a renderer drew, either through readPixel
 * or from a screenshot saved and loaded again. Both ways share one loop, which takes a function
 * from design point to colour. The scene must already have been drawn, since nothing here draws
 * it.
 */
#include "probe_checks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "graphics/renderer.h"
#include "probe_scene.h"

namespace probe {

namespace {

void expectEach(const std::function<loom::Color4B(loom::Vec2)>& pixelAt) {
    for (const Probe& p : probes()) {
        const loom::Color4B seen = pixelAt(p.point);
        EXPECT_TRUE(near(seen, p.expected, 2))
            << p.what << " at (" << p.point.x << ", " << p.point.y << "): got " << int(seen.r)
            << "," << int(seen.g) << "," << int(seen.b) << "," << int(seen.a);
    }
}

}  // namespace

void expectProbes(loom::Renderer& renderer) {
    expectEach([&](loom::Vec2 point) { return renderer.readPixel(pixelX(point), pixelY(point)); });
}

void expectProbesInScreenshot(loom::Renderer& renderer, const std::string& path) {
    ASSERT_TRUE(renderer.saveScreenshot(path).ok());
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 1136);
    // The probe positions assume a 640 by 1136 picture; with a smaller one, reading them would run
    // past the pixels.
    if (rgba->w == 640 && rgba->h == 1136) {
        expectEach([rgba](loom::Vec2 point) {
            // Rows are pitch bytes apart, which may be more than 640 * 4.
            const auto* px = static_cast<const uint8_t*>(rgba->pixels) +
                             pixelY(point) * rgba->pitch + pixelX(point) * 4;
            return loom::Color4B{px[0], px[1], px[2], px[3]};
        });
    }
    SDL_FreeSurface(rgba);
}

}  // namespace probe
