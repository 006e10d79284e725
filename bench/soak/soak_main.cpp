// brevlin_soak [RUNS] [--plant-leak]: plays RUNS (default 100) autoplay runs in one
// process, turn about stages 1, 2 and 3, each reached from the title through stage select
// and the loading overlay and left through the result screen's title button. Every other
// three runs the ship is invincible, so both a cleared stage with its boss and a death are
// played. Passes when every run ends and the resident size on the title after the last run
// is within 5 % of the baseline (the live heap under AddressSanitizer, which also checks
// for leaks before the verdict). The baseline is taken once every stage has been played:
// each stage's first visit loads its map, sheets and sounds for good, which is not growth.
// --plant-leak loses memory on purpose every run, to show that the check catches a real leak.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game/AutoPilot.h"
#include "Game/PlayControls.h"
#include "GameApp.h"
#include "Screens/TitleLayer.h"
#include "Utils/RandomHelper.h"
#include "core/controller.h"
#include "headless_engine.h"
#include "memory_in_use.h"
#include "round_trip.h"

#ifdef BREVLIN_SOAK_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kDefaultRuns = 100;
constexpr double kGrowthLimit = 0.05;
constexpr int kReportEvery = 10;
constexpr int kStages = 3;
constexpr int kBaselineRun = kStages;       // every stage played once
constexpr size_t kPlantedLeak = 16u << 20;  // per run: far above the noise of a run
constexpr uint64_t kTitleLimit = 600;       // ticks for the first title screen to come up
constexpr double kMiB = 1024.0 * 1024.0;

struct Tally {
    int cleared = 0;
    int died = 0;
    int lastStage = 0;
    long long lastScore = 0;
    bool lastCleared = false;
};

int fail(const std::string& why) {
    std::printf("soak: FAIL: %s\n", why.c_str());
    return 1;
}

bool waitForTitle() {
    loom::Controller& controller = loom::Controller::instance();
    for (uint64_t i = 0; i < kTitleLimit; ++i) {
        if (!controller.isInTransition() &&
            loom::nodeCast<TitleLayer>(controller.getRunningScene())) {
            return true;
        }
        controller.tick();
    }
    return false;
}

// Memory taken, touched so it is resident, and never given back.
void leakOnPurpose() {
    char* lost = new char[kPlantedLeak];
    for (size_t i = 0; i < kPlantedLeak; i += 64) lost[i] = static_cast<char>(i);
    asm volatile("" : : "r"(lost) : "memory");  // the writes stay
}

// Plays the runs; the memory in use at the baseline and after the last goes to the caller.
int playRuns(int runs, bool plantLeak, double& baselineBytes, double& lastBytes, Tally& tally) {
    loom::Controller& controller = loom::Controller::instance();
    if (!waitForTitle()) return fail("the title screen never came up");
    AutoPilot pilot;
    for (int run = 1; run <= runs; ++run) {
        const int stage = (run - 1) % kStages + 1;
        const bool invincible = (run - 1) / kStages % 2 == 0;
        PlayControls::setInvincible(invincible);
        const int endedBefore = tally.cleared + tally.died;
        RoundTrip trip(stage);
        for (RoundTrip::State state = trip.step(); state != RoundTrip::State::Done;
             state = trip.step()) {
            if (state == RoundTrip::State::Stuck) {
                return fail("run " + std::to_string(run) + " (stage " + std::to_string(stage) +
                            "): " + trip.stuckReason());
            }
            pilot.step();
            controller.tick();
        }
        if (tally.cleared + tally.died != endedBefore + 1 || tally.lastStage != stage) {
            return fail("run " + std::to_string(run) + " (stage " + std::to_string(stage) +
                        ") reached the title without a result");
        }
        if (plantLeak) leakOnPurpose();
        lastBytes = memoryInUse();
        if (run == kBaselineRun) baselineBytes = lastBytes;
        if (run % kReportEvery == 0 || run == runs) {
            std::printf("soak: run %d/%d: stage %d %s (score %lld), %s %.1f MiB\n", run, runs,
                        stage, tally.lastCleared ? "cleared" : "died", tally.lastScore,
                        kMemoryMeasure, lastBytes / kMiB);
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool plantLeak = argc > 1 && std::string(argv[argc - 1]) == "--plant-leak";
    const int counted = argc - (plantLeak ? 1 : 0);
    const int runs = counted > 1 ? std::atoi(argv[1]) : kDefaultRuns;
    if (runs <= kBaselineRun || counted > 2) {
        std::fprintf(stderr,
                     "usage: brevlin_soak [RUNS] [--plant-leak]  (RUNS above the %d runs before "
                     "the baseline, default %d)\n",
                     kBaselineRun, kDefaultRuns);
        return 2;
    }
    double baselineBytes = 0;
    double lastBytes = 0;
    Tally tally;
    int status = 0;
    {
        // brevlin --headless's engine with the real mixer, so every sound is decoded and mixed.
        auto engine = HeadlessEngine::start(Options(), {HeadlessTarget::SoftwareFrame, true, true});
        if (!engine) return fail(engine.error());
        RandomHelper::seed(1);
        PlayControls::setRunEndListener([&tally](int stage, long long score, bool cleared) {
            ++(cleared ? tally.cleared : tally.died);
            tally.lastStage = stage;
            tally.lastScore = score;
            tally.lastCleared = cleared;
        });
        GameApp app;
        app.applicationDidFinishLaunching();
        status = playRuns(runs, plantLeak, baselineBytes, lastBytes, tally);
        PlayControls::setRunEndListener({});
        PlayControls::setInvincible(false);
    }
    if (status != 0) return status;
#ifdef BREVLIN_SOAK_ASAN
    if (__lsan_do_recoverable_leak_check() != 0) return fail("leaks (report above)");
#endif
    const double growth = baselineBytes > 0 ? lastBytes / baselineBytes - 1.0 : 1.0;
    const bool withinLimit = growth <= kGrowthLimit;
    std::printf(
        "soak: %s: %d runs (%d cleared, %d died), %s %.1f MiB after run %d, %.1f MiB "
        "after the last (%+.1f %%, limit +%.0f %%)\n",
        withinLimit ? "pass" : "FAIL", runs, tally.cleared, tally.died, kMemoryMeasure,
        baselineBytes / kMiB, kBaselineRun, lastBytes / kMiB, growth * 100.0, kGrowthLimit * 100.0);
    return withinLimit ? 0 : 1;
}
