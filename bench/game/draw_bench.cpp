// Drawing benchmark: N rotating 32 × 32 sprites from one sheet over a full
// background in a 640 × 1136 frame on the accelerated renderer, once through
// the engine (nodes, actions, the scene walk, the renderer) and once as a bare
// loop that builds the same quads and sends them in one SDL_RenderGeometry call.
// Prints frames per second of both and their ratio.
//
// Needs an OpenGL renderer: SDL's offscreen video driver (EGL, no X server) is
// tried first, then whatever SDL_VIDEODRIVER names (x11 under Xvfb).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "core/controller.h"
#include "core/scene.h"
#include "render/sdl_renderer.h"
#include "render/sprite.h"
#include "render/sprite_frame.h"
#include "render/texture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kWarmupFrames = 30;
constexpr int kMeasuredFrames = 180;
// Each loop runs this many times, alternating, and keeps its best: the machine
// is shared, and the best run is the one least disturbed.
constexpr int kRounds = 3;
constexpr int kFramesInSheet = 8;
constexpr int kSpritePixels = 32;  // 16 points at content scale 2
constexpr double kRatioBudget = 0.80;
constexpr double kFpsBudget = 60.0;

// Where each sprite sits and how fast it spins; the same for both loops.
struct Placement {
    float x, y;  // points
    float degreesPerSecond;
    int frame;
};

std::vector<Placement> placements(int count) {
    std::vector<Placement> out;
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        out.push_back({next() * 320.0f, next() * 568.0f, 60.0f + next() * 300.0f,
                       static_cast<int>(next() * kFramesInSheet) % kFramesInSheet});
    }
    return out;
}

// A 256 × 32 sheet of eight 32 × 32 pictures, each a different two-tone square.
loom::RefPtr<loom::Texture> makeSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSpritePixels * kFramesInSheet,
                                                    kSpritePixels, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < kFramesInSheet; ++i) {
        SDL_Rect outer{i * kSpritePixels, 0, kSpritePixels, kSpritePixels};
        SDL_Rect inner{i * kSpritePixels + 8, 8, 16, 16};
        SDL_FillRect(s, &outer, SDL_MapRGBA(s->format, static_cast<Uint8>(40 * i), 180, 255, 200));
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, static_cast<Uint8>(30 * i), 60, 255));
    }
    return loom::Texture::fromSurface(s, "bench sheet");
}

loom::RefPtr<loom::Texture> makeBackground() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kHeight; y += 16) {
        SDL_Rect band{0, y, kWidth, 16};
        SDL_FillRect(s, &band,
                     SDL_MapRGBA(s->format, 20, static_cast<Uint8>(60 + y % 120), 120, 255));
    }
    return loom::Texture::fromSurface(s, "bench background");
}

// Frames per second of `frame()` run kMeasuredFrames times after a warm-up.
template <typename Frame>
double measure(loom::SdlRenderer& renderer, Frame frame) {
    for (int i = 0; i < kWarmupFrames; ++i) frame();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        frame();
        // Reading a pixel waits until the frame is really drawn (llvmpipe works
        // on its own threads); both loops pay it.
        (void)renderer.readPixel(0, 0);
        renderer.present();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return kMeasuredFrames / seconds;
}

double engineFps(loom::SdlRenderer& renderer, const std::vector<Placement>& where,
                 loom::Texture* sheet, loom::Texture* background) {
    loom::Controller& controller = loom::Controller::instance();
    loom::Scene* scene = loom::Scene::create();
    loom::Sprite* back = loom::Sprite::createWithSpriteFrame(loom::SpriteFrame::create(
        background, loom::Rect(0, 0, kWidth, kHeight), false, {}, loom::Size(kWidth, kHeight)));
    back->setAnchorPoint({0, 0});
    scene->addChild(back);
    std::vector<loom::RefPtr<loom::SpriteFrame>> frames;
    for (int i = 0; i < kFramesInSheet; ++i) {
        frames.emplace_back(loom::SpriteFrame::create(
            sheet,
            loom::Rect(static_cast<float>(i * kSpritePixels), 0, kSpritePixels, kSpritePixels),
            false, {}, loom::Size(kSpritePixels, kSpritePixels)));
    }
    for (const Placement& p : where) {
        loom::Sprite* sprite = loom::Sprite::createWithSpriteFrame(frames[p.frame].get());
        sprite->setPosition(p.x, p.y);
        sprite->runAction(loom::act::repeatForever(loom::act::rotateBy(1.0f, p.degreesPerSecond)));
        scene->addChild(sprite);
    }
    controller.runWithScene(scene);
    const double fps = measure(renderer, [&] {
        controller.tick();
        controller.draw();
    });
    controller.reset();
    return fps;
}

double bareFps(loom::SdlRenderer& renderer, const std::vector<Placement>& where,
               loom::Texture* sheet, loom::Texture* background) {
    SDL_Renderer* sdl = renderer.getSdlRenderer();
    SDL_Texture* sheetTexture = SDL_CreateTextureFromSurface(sdl, sheet->getSurface());
    SDL_Texture* backTexture = SDL_CreateTextureFromSurface(sdl, background->getSurface());
    // The same texture state the engine's renderer sets.
    for (SDL_Texture* t : {sheetTexture, backTexture}) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex backQuad[4] = {{{0, kHeight}, white, {0, 1}},
                                    {{kWidth, kHeight}, white, {1, 1}},
                                    {{kWidth, 0}, white, {1, 0}},
                                    {{0, 0}, white, {0, 0}}};
    const int backIndices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> vertices(where.size() * 4);
    std::vector<int> indices;
    for (size_t i = 0; i < where.size(); ++i) {
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(i * 4) + k);
    }
    int tick = 0;
    const double fps = measure(renderer, [&] {
        ++tick;
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, backTexture, backQuad, 4, backIndices, 6);
        const float half = kSpritePixels / 2.0f;
        const float corners[4][2] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
        const float sheetWidth = static_cast<float>(kSpritePixels * kFramesInSheet);
        for (size_t i = 0; i < where.size(); ++i) {
            const Placement& p = where[i];
            const float radians = p.degreesPerSecond * static_cast<float>(tick) / 60.0f *
                                  std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            const float cx = p.x * 2.0f;
            const float cy = static_cast<float>(kHeight) - p.y * 2.0f;
            const float u0 = static_cast<float>(p.frame * kSpritePixels) / sheetWidth;
            const float u1 = static_cast<float>((p.frame + 1) * kSpritePixels) / sheetWidth;
            const float uv[4][2] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
            for (int k = 0; k < 4; ++k) {
                const float x = corners[k][0];
                const float y = corners[k][1];
                vertices[i * 4 + k] = {
                    {cx + x * c - y * s, cy + x * s + y * c}, white, {uv[k][0], uv[k][1]}};
            }
        }
        SDL_RenderGeometry(sdl, sheetTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    });
    SDL_DestroyTexture(sheetTexture);
    SDL_DestroyTexture(backTexture);
    return fps;
}

void report(const std::string& name, double value, const char* unit, double budget,
            bool higherIsBetter) {
    const bool ok = higherIsBetter ? value >= budget : value <= budget;
    std::printf("%s: %.2f %s (budget %.2f %s) %s\n", name.c_str(), value, unit, budget, unit,
                ok ? "ok" : "over");
}

// An OpenGL renderer in a window of the frame size, on the first video driver that gives one.
SDL_Window* openWindow(std::unique_ptr<loom::SdlRenderer>& renderer) {
    std::vector<std::string> drivers;
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) drivers.emplace_back(chosen);
    drivers.emplace_back("offscreen");
    for (const std::string& driver : drivers) {
        if (SDL_VideoInit(driver.c_str()) != 0) continue;
        SDL_Window* window = SDL_CreateWindow("draw bench", 0, 0, kWidth, kHeight,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (window) {
            renderer = loom::SdlRenderer::createForWindow(window, "opengl", false);
            if (renderer && std::string(renderer->getDriverName()) == "opengl") return window;
            renderer.reset();
            SDL_DestroyWindow(window);
        }
        SDL_VideoQuit();
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // --quick: fewer sizes, for a smoke run.
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(0) != 0) return 1;
    std::unique_ptr<loom::SdlRenderer> renderer;
    SDL_Window* window = openWindow(renderer);
    if (!window) {
        std::fprintf(stderr, "draw_bench: no OpenGL renderer (%s)\n", SDL_GetError());
        return 1;
    }
    std::printf("draw_bench: %s on the %s video driver, %dx%d\n", renderer->getDriverName(),
                SDL_GetCurrentVideoDriver(), kWidth, kHeight);
    loom::Controller& controller = loom::Controller::instance();
    controller.setFrameSize({kWidth, kHeight});
    controller.setDesignSizeFixedWidth({320, 480});
    controller.setContentScaleFactor(2.0f);
    controller.setRenderer(renderer.get());

    const loom::RefPtr<loom::Texture> sheet = makeSheet();
    const loom::RefPtr<loom::Texture> background = makeBackground();
    bool withinBudget = true;
    for (int count : quick ? std::vector<int>{500} : std::vector<int>{500, 2000, 5000}) {
        const std::vector<Placement> where = placements(count);
        double engine = 0;
        double bare = 0;
        for (int round = 0; round < kRounds; ++round) {
            // Alternate which goes first, so neither always meets a warmer machine.
            const bool engineFirst = round % 2 == 0;
            if (engineFirst)
                engine =
                    std::max(engine, engineFps(*renderer, where, sheet.get(), background.get()));
            bare = std::max(bare, bareFps(*renderer, where, sheet.get(), background.get()));
            if (!engineFirst)
                engine =
                    std::max(engine, engineFps(*renderer, where, sheet.get(), background.get()));
        }
        const std::string size = std::to_string(count);
        report("draw_engine_" + size + "_sprites", engine, "fps", kFpsBudget, true);
        report("draw_bare_" + size + "_sprites", bare, "fps", kFpsBudget, true);
        report("draw_engine_vs_bare_" + size, engine / bare, "ratio", kRatioBudget, true);
        if (count >= 2000 && engine / bare < kRatioBudget) withinBudget = false;
    }

    controller.setRenderer(nullptr);
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return withinBudget ? 0 : 1;
}
