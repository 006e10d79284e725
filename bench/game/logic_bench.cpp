// The game's per-frame step without drawing (input dispatch and Controller::tick: scheduler,
// actions, every actor's step, the hit tests, the release pool), timed tick by tick on one
// thread: the heaviest scene the game makes, with what recording its replay costs, then
// synthetic bullet loads.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/PlayControls.h"
#include "Replay/Replay.h"
#include "Replay/ReplayRecorder.h"
#include "core/controller.h"
#include "figure.h"
#include "headless_rig.h"
#include "heavy_scene.h"

namespace {

// The heavy loads are timed on the core that runs them: on a shared machine the thread may
// wait for a core now and then, and that wait is not the game's. Reading this clock takes
// a system call, though, so the short calls into the recorder (and the boss scene's step
// they are set against) are timed with the steady clock, which costs next to nothing.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpTicks = 120;
// The default cycle's double circle lasts 15 rounds of 32 ticks; warm-up and measurement
// both fall inside it.
constexpr int kMeasuredTicks = 340;
// The synthetic loads have no phase to stay in: several rounds, the median of their medians.
constexpr int kSyntheticRounds = 5;
constexpr int kSyntheticLoads[] = {1000, 3000, 10000, 30000};
constexpr double kBudgetMs = 1.0;  // up to 10 000 live bullets
// Past that the step may grow with the bullets, but no faster: 30 000 cost at most 3.3 times
// what 10 000 do.
constexpr int kLinearFrom = 10000;
constexpr double kLinearSlack = 1.1;
constexpr double kRecordingBudgetPercent = 1.0;
// The finger the ship is steered with sways by this much each tick, as a player's does.
constexpr float kSway = 1.0f;

loom::Controller& controller() {
    return loom::Controller::instance();
}

template <typename AnyClock = Clock>
double millisecondsSince(typename AnyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(AnyClock::now() - start).count();
}

double medianTickOnCore(int ticks) {
    std::vector<double> times;
    for (int i = 0; i < ticks; ++i) {
        auto start = ThreadClock::now();
        controller().tick();
        times.push_back(millisecondsSince<ThreadClock>(start));
    }
    return median(times);
}

// A replay being recorded the way a session records it, every call into it timed.
class TimedRecorder {
public:
    TimedRecorder() : recorder_([](const Replay&) {}) {
        controller().setTouchObserver([this](loom::TouchPhase phase, loom::Vec2 at, int finger) {
            auto start = Clock::now();
            recorder_.onTouch(phase, at, finger);
            spentMs_ += millisecondsSince(start);
        });
    }
    ~TimedRecorder() { controller().setTouchObserver({}); }
    TimedRecorder(const TimedRecorder&) = delete;
    TimedRecorder& operator=(const TimedRecorder&) = delete;

    template <typename Call>
    void timed(Call call) {
        auto start = Clock::now();
        call(recorder_);
        spentMs_ += millisecondsSince(start);
    }
    // Time spent recording since the last call.
    double takeSpentMs() { return std::exchange(spentMs_, 0.0); }
    bool isRecording() const { return recorder_.isRecording(); }

private:
    ReplayRecorder recorder_;
    double spentMs_ = 0;
};

// The boss of the default cycle in its double circle with missiles, ten rocket launchers
// firing, the stage's own waves and the ship firing under them, steered each tick. Its replay
// is recorded throughout; the recording's share of the step is a figure of its own.
bool bossScene() {
    TimedRecorder recorder;
    GameLayer* layer = heavy_scene::startStage1(true);
    if (!layer) return false;
    recorder.timed([](ReplayRecorder& r) { r.beginTick(); });
    EnemySprite* boss = heavy_scene::addBossAndRockets(*layer);
    if (!boss || !recorder.isRecording()) return false;

    loom::Vec2 finger = layer->getPlayer()->getPosition();
    std::vector<double> logic;
    std::vector<double> bullets;
    std::vector<double> plainRecordingMs;
    std::vector<double> digestRecordingMs;
    for (int i = 0; i < kWarmUpTicks + kMeasuredTicks; ++i) {
        recorder.timed([](ReplayRecorder& r) { r.beginTick(); });
        auto start = Clock::now();
        finger.x += i % 2 ? kSway : -kSway;
        controller().deliverTouch(loom::TouchPhase::Moved, finger);
        controller().tick();
        double stepMs = millisecondsSince(start);
        double touchRecordingMs = recorder.takeSpentMs();
        recorder.timed([](ReplayRecorder& r) { r.endTick(); });
        if (i < kWarmUpTicks) {
            recorder.takeSpentMs();
            continue;
        }
        logic.push_back(stepMs - touchRecordingMs);
        bullets.push_back(heavy_scene::liveEnemyBullets(*layer));
        // beginTick() of this tick, the touch and endTick() (with a digest every few seconds).
        const double spent = recorder.takeSpentMs() + touchRecordingMs;
        bool digestTick = (i + 1) % Replay::kDigestInterval == 0;
        (digestTick ? digestRecordingMs : plainRecordingMs).push_back(spent);
    }
    if (!heavy_scene::inDoubleCircle(*boss)) {
        std::fprintf(stderr, "logic_bench: the boss left its double circle (volley %d, %s)\n",
                     boss->getVolleyCount(), boss->getIsAlive() ? "alive" : "destroyed");
        return false;
    }
    const double logicMs = median(logic);
    std::printf("# boss scene: %zu rocket launchers, live enemy bullets median %.0f, peak %.0f\n",
                layer->getRocketLaunchers().size(), median(bullets),
                *std::max_element(bullets.begin(), bullets.end()));
    Figure{"logic_boss_scene", logicMs, "ms/frame", kBudgetMs}.print();

    // A digest comes once per interval: its extra cost is spread over the ticks it covers.
    const double plain = mean(plainRecordingMs);
    const double digestExtra = digestRecordingMs.empty() ? 0 : mean(digestRecordingMs) - plain;
    const double recordingMs = plain + digestExtra / Replay::kDigestInterval;
    std::printf("# replay recording: %.3f us per tick, of which a digest's share %.3f us\n",
                1000 * recordingMs, 1000 * digestExtra / Replay::kDigestInterval);
    Figure{"replay_recording_of_logic", 100 * recordingMs / logicMs, "%", kRecordingBudgetPercent}
        .print();
    PlayControls::setInvincible(false);
    return true;
}

// The median step of one round: a fresh scene with `count` bullets, warmed up, then timed.
// Null when the scene does not hold (a bullet gone, the ship hit).
std::optional<double> syntheticRound(int count) {
    GameLayer* layer = heavy_scene::startStage1(false);
    if (!layer) return std::nullopt;
    heavy_scene::addSyntheticBullets(*layer, count);
    for (int i = 0; i < kWarmUpTicks; ++i) controller().tick();
    const double ms = medianTickOnCore(kMeasuredTicks);

    int live = heavy_scene::liveEnemyBullets(*layer);
    if (layer->getPlayer()->getIsDead() || live != count) {
        std::fprintf(stderr, "logic_bench: %d bullets: %d still live, ship %s\n", count, live,
                     layer->getPlayer()->getIsDead() ? "hit" : "untouched");
        return std::nullopt;
    }
    return ms;
}

// The loads take turns, round after round, so the rounds of each spread over the whole run
// and a busy spell of a shared machine spoils one round of each rather than every round
// of one.
bool syntheticScenes() {
    std::vector<double> rounds[std::size(kSyntheticLoads)];
    for (int round = 0; round < kSyntheticRounds; ++round) {
        for (size_t load = 0; load < std::size(kSyntheticLoads); ++load) {
            std::optional<double> ms = syntheticRound(kSyntheticLoads[load]);
            if (!ms) return false;
            rounds[load].push_back(*ms);
        }
    }
    double linearMs = 0;  // the figure of kLinearFrom bullets
    for (size_t load = 0; load < std::size(kSyntheticLoads); ++load) {
        const int count = kSyntheticLoads[load];
        const double ms = median(rounds[load]);
        if (count == kLinearFrom) linearMs = ms;
        // Past kLinearFrom the budget grows with the load.
        const double loadRatio = std::max(1.0, static_cast<double>(count) / kLinearFrom);
        Figure{"logic_" + std::to_string(count) + "_bullets", ms, "ms/frame", kBudgetMs * loadRatio}
            .print();
        if (count <= kLinearFrom) continue;
        Figure{"logic_growth_" + std::to_string(kLinearFrom) + "_to_" + std::to_string(count),
               linearMs > 0 ? ms / linearMs : 0, "x", kLinearSlack * loadRatio}
            .print();
    }
    return true;
}

// One round of one synthetic load, for a profiler or an instruction count.
bool oneLoad(int count) {
    std::optional<double> ms = syntheticRound(count);
    if (ms) std::printf("# %d bullets: %.3f ms/frame\n", count, *ms);
    return ms.has_value();
}

}  // namespace

int main(int argc, char** argv) {
    const int onlyLoad = argc > 1 ? std::atoi(argv[1]) : 0;
    if (argc > 2 || (argc > 1 && onlyLoad <= 0)) {
        std::fprintf(stderr,
                     "usage: logic_bench [BULLETS]  (BULLETS: time one round of that load)\n");
        return 2;
    }
    const std::unique_ptr<BenchGame> game =
        startBenchGame("logic_bench", HeadlessTarget::SoftwareFrame);
    if (!game) return 1;
    std::printf("# logic: medians of %d ticks after %d on one thread, %u cores on the machine\n",
                kMeasuredTicks, kWarmUpTicks, std::thread::hardware_concurrency());
    if (onlyLoad > 0) return oneLoad(onlyLoad) ? 0 : 1;
    bool ok = bossScene();
    ok = syntheticScenes() && ok;
    return ok ? 0 : 1;
}
