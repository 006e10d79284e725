// The probe scene in a real window (run under Xvfb): the same colours as the
// offscreen renderer finds, and mouse input sent with xdotool arriving through
// the desktop's window input as touches in design points. Exit 0 on success,
// 1 on a mismatch.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/controller.h"
#include "core/scene.h"
#include "data/search_paths.h"
#include "graphics/sdl_renderer.h"
#include "input/touch.h"
#include "probe_scene.h"
#include "temp_folder.h"
#include "window_input.h"

namespace {

// Twice the design width of 320 set in main, so one design point covers 2 pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// One touch callback as it arrived, its place in design points.
struct SeenTouch {
    loom::TouchPhase phase;
    loom::Vec2 point;
};

// Claims every touch and writes down what arrived.
class TouchRecorder : public loom::Layer {
public:
    static TouchRecorder* create() {
        return loom::makePooled(new TouchRecorder(), [](TouchRecorder& r) { return r.init(); });
    }
    bool onTouchBegan(const loom::Touch& t) override {
        seen.push_back({loom::TouchPhase::Began, t.getLocation()});
        return true;
    }
    void onTouchMoved(const loom::Touch& t) override {
        seen.push_back({loom::TouchPhase::Moved, t.getLocation()});
    }
    void onTouchEnded(const loom::Touch& t) override {
        seen.push_back({loom::TouchPhase::Ended, t.getLocation()});
    }
    // In order of arrival. The loop in main watches the last entry to learn that the gesture is
    // over.
    std::vector<SeenTouch> seen;
};

// Counted rather than stopping at the first mismatch, so one run reports them all; main turns the
// count into the exit status.
int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    }
}

// Hands window events to the input for the given time. The queue is emptied on each round, and the
// 5 ms pause keeps the wait from spinning; the time is checked only between rounds, so a call can
// last slightly longer than asked.
void pump(WindowInput& input, int milliseconds) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
    while (SDL_GetTicks64() < end) {
        for (SDL_Event e; SDL_PollEvent(&e);) input.handle(e);
        SDL_Delay(5);
    }
}

std::string describe(loom::Vec2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Reads the frame just drawn, so it belongs after a draw and before the present that gives the
// frame away.
void checkProbes(loom::SdlRenderer& renderer) {
    for (const probe::Probe& p : probe::probes()) {
        const loom::Color4B seen =
            renderer.readPixel(probe::pixelX(p.point), probe::pixelY(p.point));
        check(probe::near(seen, p.expected, 3),
              std::string(p.what) + " at " + describe(p.point) + ": got " + std::to_string(seen.r) +
                  "," + std::to_string(seen.g) + "," + std::to_string(seen.b));
    }
}

// Less than one design point off on each axis, which is under 2 pixels here; exact equality would
// be too strict for scaled floating-point places.
bool near(loom::Vec2 a, loom::Vec2 b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
}

}  // namespace

int main() {
    // Keeps SDL from making mouse events out of finger events, so that one press is not seen
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("window probe", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    // Without a window the renderer stays null, so the one test below covers both failures.
    auto renderer = window ? loom::SdlRenderer::createForWindow(window, nullptr, false) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("renderer: %s\n", renderer->getDriverName());

    loom::Controller& controller = loom::Controller::instance();
    // The fixed width sets the scale: 640 / 320 = 2. The visible height follows from it as 1136 /
    // 2 = 568 points, not the 480 given here.
    controller.setFrameSize({kWidth, kHeight});
    controller.setDesignSizeFixedWidth({320, 480});
    controller.setContentScaleFactor(2.0f);
    controller.setRenderer(renderer.get());

    loom::test::TempFolder dir;
    probe::writeFixtures(dir.path());
    loom::Scene* scene = probe::buildScene(dir.path(), probe::kFont);
    if (!scene) return 1;
    TouchRecorder* recorder = TouchRecorder::create();
    recorder->setTouchEnabled(true);
    scene->addChild(recorder, 10);
    controller.runWithScene(scene);

    WindowInput input(window, *renderer);
    pump(input, 300);  // let the window map
    controller.draw();
    checkProbes(*renderer);
    // Only now, since SDL does not promise the back buffer's contents after a present.
    renderer->present();

    // Down at pixel (100, 200), drag to (300, 600), up there.
    int wx = 0;
    // xdotool moves the pointer in screen coordinates, so the window's own position is added to
    // each pixel of the gesture.
    int wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    // The sleeps keep press, drag and release apart, so that they can arrive in different rounds
    // of the loop below. The closing & sends the command to the background; otherwise system()
    // would return only after the whole gesture, with no frame run meanwhile.
    const std::string command =
        "xdotool mousemove " + std::to_string(wx + 100) + " " + std::to_string(wy + 200) +
        " sleep 0.3 mousedown 1 sleep 0.3 mousemove " + std::to_string(wx + 300) + " " +
        std::to_string(wy + 600) + " sleep 0.3 mouseup 1 &";
    check(std::system(command.c_str()) == 0, "xdotool started");
    // The wait ends as soon as a touch has ended, or after 8 seconds if none does.
    const Uint64 end = SDL_GetTicks64() + 8000;
    while (SDL_GetTicks64() < end &&
           (recorder->seen.empty() || recorder->seen.back().phase != loom::TouchPhase::Ended)) {
        // Events go in first, then the controller advances and draws, as in a running game.
        pump(input, 16);
        controller.tick();
        controller.draw();
        renderer->present();
    }

    const std::vector<SeenTouch>& seen = recorder->seen;
    check(seen.size() >= 3,
          "down, move and up arrived (" + std::to_string(seen.size()) + " touches)");
    // Guards the look at the last entry but one; with fewer touches the check above has already
    // failed.
    if (seen.size() >= 3) {
        const loom::Vec2 start{50, 468};  // (100, 200) px: x / 2, (1136 − y) / 2
        // Pixel rows count down from the top, design points up from the bottom: (300, 600) px
        // gives 300 / 2 = 150 and (1136 − 600) / 2 = 268.
        const loom::Vec2 finish{150, 268};
        check(seen.front().phase == loom::TouchPhase::Began && near(seen.front().point, start),
              "began at " + describe(seen.front().point) + ", expected " + describe(start));
        // The drag may arrive as several moves, so only the one just before the end has to be at
        // the finish.
        check(
            seen[seen.size() - 2].phase == loom::TouchPhase::Moved &&
                near(seen[seen.size() - 2].point, finish),
            "moved to " + describe(seen[seen.size() - 2].point) + ", expected " + describe(finish));
        check(seen.back().phase == loom::TouchPhase::Ended && near(seen.back().point, finish),
              "ended at " + describe(seen.back().point));
    }

    // Taken down in reverse order of use: the controller holds a plain pointer to the renderer and
    // must drop it before the renderer goes, and the renderer goes before the window it draws to.
    controller.reset();
    controller.setRenderer(nullptr);
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%s\n", failures == 0 ? "window probe: all good" : "window probe: FAILED");
    return failures == 0 ? 0 : 1;
}
