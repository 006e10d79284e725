#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>

#include "child_process.h"
#include "data/store.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace loom {
namespace {

constexpr int kStages = 3;

std::string bestScoreKey(int value) {
    return "Brevlin_BestScore_Point_" + std::to_string(value % kStages + 1);
}

// A writer records ever higher best scores and reports each one after its setter
// returned. It is killed at a random moment, 200 times over; every reported score
// must be there afterwards and the file must open cleanly every time.
TEST(StoreKill, EveryReturnedWriteSurvivesRandomKills) {
    test::TempFolder folder;
    const std::string path = folder.file("brevlin.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::array<int, kStages> reported{};
    int next = 1;
    for (int round = 0; round < 200; ++round) {
        test::IntPipe scores;
        const pid_t writer = test::forkChild([&] {
            scores.becomeWriter();
            auto store = Store::open(path);
            if (!store) return 2;
            for (int value = next;; ++value) {
                store.value()->setInt(bestScoreKey(value), value);
                scores.send(value);
            }
        });
        scores.becomeReader();
        // Sometimes while the store is still opening, sometimes amid the writes.
        const int waitFor = std::uniform_int_distribution<int>(0, 6)(random);
        int value = 0;
        for (int i = 0; i < waitFor && scores.receive(value); ++i) {
            reported[static_cast<size_t>(value % kStages)] = value;
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 800)(random));
        kill(writer, SIGKILL);
        ASSERT_EQ(test::waitChild(writer), 128 + SIGKILL) << "round " << round;
        while (scores.receive(value)) reported[static_cast<size_t>(value % kStages)] = value;

        test::LogCapture log;
        auto store = Store::open(path);
        ASSERT_TRUE(store.ok()) << "round " << round << ": " << store.error();
        ASSERT_EQ(log.count(LogLevel::Warn), 0u) << "round " << round << ": " << log.dump();
        for (int stage = 0; stage < kStages; ++stage) {
            const int stored = store.value()->getInt(bestScoreKey(stage), 0);
            ASSERT_GE(stored, reported[static_cast<size_t>(stage)])
                << "round " << round << ", stage " << stage + 1;
            next = std::max(next, stored + 1);
        }
    }
    // The writers got far enough to matter: many rounds ended amid the writes.
    EXPECT_GT(next, 200);
}

TEST(StoreKill, TwoProcessesWritingAtOnceLoseNothing) {
    test::TempFolder folder;
    const std::string path = folder.file("brevlin.db");
    constexpr int kWrites = 150;
    test::IntPipe start;
    std::vector<pid_t> writers;
    for (const char* prefix : {"first_", "second_"}) {
        writers.push_back(test::forkChild([&, prefix] {
            start.becomeReader();
            int go = 0;
            if (!start.receive(go)) return 3;
            auto store = Store::open(path);
            if (!store) return 2;
            for (int i = 0; i < kWrites; ++i) store.value()->setInt(prefix + std::to_string(i), i);
            return 0;
        }));
    }
    start.becomeWriter();
    start.send(1);
    start.send(1);
    for (pid_t writer : writers) EXPECT_EQ(test::waitChild(writer), 0);

    auto store = Store::open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    for (const char* prefix : {"first_", "second_"}) {
        for (int i = 0; i < kWrites; ++i) {
            ASSERT_EQ(store.value()->getInt(prefix + std::to_string(i), -1), i) << prefix << i;
        }
    }
}

// Two copies of the game start at once on a damaged save: one sets it aside, and
// neither may end up writing into the file the other just moved away.
TEST(StoreKill, TwoProcessesFindingTheSameDamageLoseNothing) {
    for (int round = 0; round < 20; ++round) {
        test::TempFolder folder;
        const std::string path = folder.file("brevlin.db");
        folder.write("brevlin.db", std::string(4096, '\x33'));
        test::IntPipe start;
        std::vector<pid_t> writers;
        for (const char* key : {"first", "second"}) {
            writers.push_back(test::forkChild([&, key] {
                start.becomeReader();
                int go = 0;
                if (!start.receive(go)) return 3;
                auto store = Store::open(path);
                if (!store) {
                    std::fprintf(stderr, "%s\n", store.error().c_str());
                    return 2;
                }
                store.value()->setInt(key, 1);
                return 0;
            }));
        }
        start.becomeWriter();
        start.send(1);
        start.send(1);
        for (pid_t writer : writers) ASSERT_EQ(test::waitChild(writer), 0) << "round " << round;

        auto store = Store::open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ(store.value()->getInt("first", 0), 1) << "round " << round;
        EXPECT_EQ(store.value()->getInt("second", 0), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace loom
