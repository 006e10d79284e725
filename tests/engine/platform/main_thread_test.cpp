#include "platform/main_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "log_capture.h"

namespace {

// Posts from a thread of its own, as a host's input thread does.
template <typename Post>
void postFromAnotherThread(Post post) {
    std::thread other(post);
    other.join();
}

TEST(EngineThreadQueue, WorkFromAnotherThreadWaitsAndRunsInOrder) {
    std::vector<int> ran;
    postFromAnotherThread([&] {
        for (int i = 0; i < 3; ++i) loom::runOnEngineThread([&ran, i] { ran.push_back(i); });
    });
    EXPECT_TRUE(ran.empty());
    loom::runOnEngineThread([&ran] { ran.push_back(9); });  // on the engine thread: at once
    EXPECT_EQ(ran, std::vector<int>{9});
    loom::drainEngineThreadWork();
    EXPECT_EQ(ran, (std::vector<int>{9, 0, 1, 2}));
}

TEST(EngineThreadQueue, PastItsBoundTheOldestMovesGoWithOneWarning) {
    loom::test::LogCapture log;
    constexpr int kMoves = static_cast<int>(loom::kMaxQueuedWork) * 3;
    std::vector<int> moves;
    std::vector<int> kept;
    postFromAnotherThread([&] {
        loom::runOnEngineThread([&kept] { kept.push_back(-1); });  // a finger comes down
        for (int i = 0; i < kMoves; ++i) {
            loom::runOnEngineThread([&moves, i] { moves.push_back(i); },
                                    loom::Overtaken::ByLaterWork);
        }
        loom::runOnEngineThread([&kept] { kept.push_back(-2); });  // and is lifted
    });
    EXPECT_EQ(log.count(loom::LogLevel::Warn), 1u) << log.dump();
    loom::drainEngineThreadWork();
    // The down and the lift stay; of the moves, the newest that fit.
    EXPECT_EQ(kept, (std::vector<int>{-1, -2}));
    ASSERT_EQ(moves.size(), loom::kMaxQueuedWork - 2);
    EXPECT_EQ(moves.front(), kMoves - static_cast<int>(moves.size()));
    EXPECT_EQ(moves.back(), kMoves - 1);

    // A drained queue warns again when it next overflows.
    postFromAnotherThread([] {
        for (size_t i = 0; i <= loom::kMaxQueuedWork; ++i)
            loom::runOnEngineThread([] {}, loom::Overtaken::ByLaterWork);
    });
    EXPECT_EQ(log.count(loom::LogLevel::Warn), 2u) << log.dump();
    loom::drainEngineThreadWork();
}

TEST(EngineThreadQueue, WorkThatIsNeverOvertakenIsBoundedToo) {
    int ran = 0;
    postFromAnotherThread([&ran] {
        for (size_t i = 0; i < loom::kMaxQueuedWork + 10; ++i)
            loom::runOnEngineThread([&ran] { ++ran; });
    });
    loom::drainEngineThreadWork();
    EXPECT_EQ(ran, static_cast<int>(loom::kMaxQueuedWork));
}

}  // namespace
