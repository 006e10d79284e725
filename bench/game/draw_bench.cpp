// Drawing a full frame of the heaviest scene the game makes (the boss of the default cycle in
// its double circle with missiles, ten rocket launchers, the stage's waves, topped up with
// enemy bullets to 2000 and 5000) at 640 × 1136 on the accelerated renderer: through the
// engine (the scene walk, the quads, the renderer's batches) and through a bare loop that
// sends the same quads in the same runs straight to SDL_RenderGeometry. The ratio of their
// frame rates, measured side by side in one run, is the figure.
//
// Usage: draw_bench window|offscreen. window draws into an X window (run it under Xvfb);
// offscreen uses SDL's offscreen video driver (EGL, no X server).
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameLayer.h"
#include "bare_frame.h"
#include "core/controller.h"
#include "figure.h"
#include "headless_rig.h"
#include "heavy_scene.h"

namespace {

constexpr int kWarmUpTicks = 120;  // the boss's circles fill the field, still in the first phase
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 150;
// The two loops take turns this many times; the figure is the median of the rounds' ratios,
// so a busy moment of a shared machine touches both loops of a round alike.
constexpr int kRounds = 5;
constexpr int kBulletLoads[] = {2000, 5000};
constexpr double kRatioBudget = 0.80;

// Frames per second of `frame()` after a warm-up.
template <typename Frame>
double framesPerSecond(loom::SdlRenderer& renderer, Frame frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        renderer.present();
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        frame();
        // Reading a pixel waits until the frame is really drawn (llvmpipe works on its own
        // threads); both loops pay it.
        (void)renderer.readPixel(0, 0);
        renderer.present();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return kMeasuredFrames / seconds;
}

// The scene as it stands, drawn by the engine and by the bare loop, one figure.
bool measureLoad(loom::SdlRenderer& renderer, GameLayer& layer, const std::string& target,
                 int bullets) {
    loom::Controller& controller = loom::Controller::instance();
    const std::unique_ptr<BareFrame> bare = BareFrame::capture(renderer);
    const int submissions = renderer.submissionsLastFrame();
    if (static_cast<size_t>(submissions) != bare->runCount()) {
        std::fprintf(stderr, "draw_bench: the engine sent %d batches, the capture has %zu runs\n",
                     submissions, bare->runCount());
        return false;
    }
    std::vector<double> engineFps;
    std::vector<double> bareFps;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        engineFps.push_back(framesPerSecond(renderer, [&] { controller.draw(); }));
        bareFps.push_back(framesPerSecond(renderer, [&] { bare->draw(); }));
        ratios.push_back(engineFps.back() / bareFps.back());
    }
    std::printf(
        "# draw %s %d: %d live enemy bullets, %zu quads in %d batches; engine %.1f fps, "
        "bare %.1f fps (medians of %d rounds); %u cores\n",
        target.c_str(), bullets, heavy_scene::liveEnemyBullets(layer), bare->quadCount(),
        submissions, median(engineFps), median(bareFps), kRounds,
        std::thread::hardware_concurrency());
    Figure{"draw_" + target + "_" + std::to_string(bullets) + "_bullets_vs_bare", median(ratios),
           "ratio", kRatioBudget, true}
        .print();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string target = argc == 2 ? argv[1] : "";
    if (target != "window" && target != "offscreen") {
        std::fprintf(stderr, "usage: draw_bench window|offscreen\n");
        return 2;
    }
    const std::unique_ptr<BenchGame> game = startBenchGame(
        "draw_bench", target == "window" ? HeadlessTarget::WindowGl : HeadlessTarget::OffscreenGl);
    if (!game) return 1;
    const Options& options = game->rig->options();
    std::printf("# draw %s: %s, %dx%d\n", target.c_str(), game->rig->describeTarget().c_str(),
                options.frame.width, options.frame.height);

    loom::Controller& controller = loom::Controller::instance();
    GameLayer* layer = heavy_scene::startStage1(true);
    if (!layer || !heavy_scene::addBossAndRockets(*layer)) return 1;
    for (int i = 0; i < kWarmUpTicks; ++i) controller.tick();
    bool ok = true;
    for (int bullets : kBulletLoads) {
        const int missing = bullets - heavy_scene::liveEnemyBullets(*layer);
        if (missing > 0) heavy_scene::addSyntheticBullets(*layer, missing);
        controller.tick();  // the new bullets take their first step; then the scene holds still
        ok = measureLoad(game->rig->renderer(), *layer, target, bullets) && ok;
    }
    return ok ? 0 : 1;
}
