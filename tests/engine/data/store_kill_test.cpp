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

// Both on a store that has yet to be made and on one the game made in an earlier run.
class TwoWriters : public testing::TestWithParam<bool> {};

TEST_P(TwoWriters, WritingAtOnceLoseNothing) {
    test::TempFolder folder;
    const std::string path = folder.file("brevlin.db");
    if (GetParam()) {
        auto earlier = Store::open(path);
        ASSERT_TRUE(earlier.ok()) << earlier.error();
        earlier.value()->setInt("Brevlin_playCount", 1);
    }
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

INSTANTIATE_TEST_SUITE_P(StoreKill, TwoWriters, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& instance) {
                             return instance.param ? "ExistingStore" : "NewStore";
                         });

// Two copies of the game start at once on a damaged save: one sets it aside and says so,
// and neither may end up writing into the file the other just moved away. The moment
// that goes wrong is narrow, hence the rounds.
TEST(StoreKill, TwoProcessesFindingTheSameDamageLoseNothing) {
    const char* const keys[] = {"first", "second"};
    for (int round = 0; round < 100; ++round) {
        test::TempFolder folder;
        const std::string path = folder.file("brevlin.db");
        folder.write("brevlin.db", std::string(4096, '\x33'));
        test::IntPipe start, warnings;
        std::vector<pid_t> writers;
        for (const char* key : keys) {
            writers.push_back(test::forkChild([&, key] {
                start.becomeReader();
                warnings.becomeWriter();
                int go = 0;
                if (!start.receive(go)) return 3;
                test::LogCapture log;
                auto store = Store::open(path);
                if (!store) {
                    std::fprintf(stderr, "%s\n", store.error().c_str());
                    return 2;
                }
                store.value()->setInt(key, 1);
                warnings.send(static_cast<int>(log.count(LogLevel::Warn)));
                return 0;
            }));
        }
        start.becomeWriter();
        warnings.becomeReader();
        for (size_t i = 0; i < writers.size(); ++i) start.send(1);
        for (pid_t writer : writers) ASSERT_EQ(test::waitChild(writer), 0) << "round " << round;
        int said = 0;
        for (int count = 0; warnings.receive(count);) said += count;
        EXPECT_EQ(said, 1) << "round " << round;

        auto store = Store::open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        for (const char* key : keys) {
            EXPECT_EQ(store.value()->getInt(key, 0), 1) << "round " << round << ", " << key;
        }
    }
}

// A copy of the game that quits must leave the write-ahead log to a copy still running
// on the same save, so what that copy writes afterwards survives its being killed.
TEST(StoreKill, WritesAfterAnotherProcessClosedTheStoreSurviveAKill) {
    test::TempFolder folder;
    const std::string path = folder.file("brevlin.db");
    {
        auto earlier = Store::open(path);  // a save from an earlier run
        ASSERT_TRUE(earlier.ok()) << earlier.error();
        earlier.value()->setInt("Brevlin_playCount", 1);
    }
    test::IntPipe progress, proceed;
    const pid_t running = test::forkChild([&] {
        progress.becomeWriter();
        proceed.becomeReader();
        auto store = Store::open(path);
        if (!store) return 2;
        progress.send(1);
        int go = 0;
        if (!proceed.receive(go)) return 3;
        store.value()->setInt("Brevlin_BestScore_Point_1", 42);
        progress.send(2);
        pause();  // killed here, with the store still open
        return 0;
    });
    progress.becomeReader();
    proceed.becomeWriter();
    int step = 0;
    ASSERT_TRUE(progress.receive(step));
    const pid_t quitting = test::forkChild([&] {
        auto store = Store::open(path);
        if (!store) return 2;
        store.value()->setBool("music_state", false);
        return 0;
    });
    EXPECT_EQ(test::waitChild(quitting), 0);
    proceed.send(1);
    ASSERT_TRUE(progress.receive(step));
    kill(running, SIGKILL);
    EXPECT_EQ(test::waitChild(running), 128 + SIGKILL);

    auto store = Store::open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.value()->getInt("Brevlin_playCount", 0), 1);
    EXPECT_FALSE(store.value()->getBool("music_state", true));
    EXPECT_EQ(store.value()->getInt("Brevlin_BestScore_Point_1", 0), 42);
}

}  // namespace
}  // namespace loom
