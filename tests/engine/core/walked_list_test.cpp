// The list that may change while it is walked: what a walk sees of the adds and removals
// made during it, when they take effect, and that nothing it hands out moves meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/walked_list.h"

namespace loom::test {
namespace {

template <typename List>
std::vector<int> read(const List& list) {
    return {list.begin(), list.end()};
}

template <typename List>
void fill(List& list, std::initializer_list<int> items) {
    for (int item : items) list.add(item);
}

// Both kinds of addresses follow the same rule.
template <typename List>
class WalkedListRule : public ::testing::Test {};
using BothKinds = ::testing::Types<WalkedList<int>, StableWalkedList<int>>;
TYPED_TEST_SUITE(WalkedListRule, BothKinds);

TYPED_TEST(WalkedListRule, AWalkSeesRemovalsAtOnceAndAddsAfterItEnds) {
    TypeParam list;
    fill(list, {1, 2, 3, 4});
    std::vector<int> walked;
    std::vector<std::vector<int>> readDuring;
    list.walk([&](typename TypeParam::Handle item) {
        walked.push_back(*item);
        if (*item == 1) {
            list.remove(item);     // itself
            list.removeFirst(3);   // one still ahead
            list.add(10 + *item);  // waits for the walk's end
            list.add(20);          // and is removed before it
            list.removeFirst(20);
            readDuring.push_back(read(list));
        }
        EXPECT_TRUE(list.isWalking());
    });
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(readDuring, (std::vector<std::vector<int>>{{2, 4, 11}}));
    EXPECT_EQ(read(list), (std::vector<int>{2, 4, 11}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(list.isWalking());
}

TYPED_TEST(WalkedListRule, NestedWalksJoinTheirAddsWhenTheOutermostEnds) {
    TypeParam list;
    fill(list, {1, 2});
    std::vector<std::string> seen;
    list.walk([&](typename TypeParam::Handle outer) {
        list.add(*outer * 10);
        list.walk([&](typename TypeParam::Handle inner) {
            seen.push_back(std::to_string(*outer) + ":" + std::to_string(*inner));
        });
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1:1", "1:2", "2:1", "2:2"}));
    EXPECT_EQ(read(list), (std::vector<int>{1, 2, 10, 20}));
}

TYPED_TEST(WalkedListRule, AnOpenWalkHoldsAddsAndMarksUntilItCloses) {
    TypeParam list;
    fill(list, {1, 2, 3});
    {
        typename TypeParam::Walk held(list);
        list.add(4);
        list.removeIf([](int item) { return item % 2 == 1; });
        list.sweep();  // waits for the walk
        std::vector<int> walked;
        list.walk([&](typename TypeParam::Handle item) { walked.push_back(*item); });
        EXPECT_EQ(walked, (std::vector<int>{2}));
        EXPECT_EQ(read(list), (std::vector<int>{2, 4}));
    }
    EXPECT_EQ(read(list), (std::vector<int>{2, 4}));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(read(list), std::vector<int>{});
}

TEST(WalkedList, StableItemsKeepTheirHandlesAndAddressesAcrossGrowthAndSweeps) {
    StableWalkedList<int> list;
    StableWalkedList<int>::Handle first = list.add(1);
    StableWalkedList<int>::Handle gone = list.add(2);
    const int* address = &*first;
    const int* goneAddress = &*gone;
    for (int i = 0; i < 1000; ++i) list.add(100 + i);
    list.remove(gone);
    list.sweep();
    EXPECT_EQ(&*first, address);
    EXPECT_EQ(*first, 1);
    EXPECT_FALSE(first.isRemoved());
    // A swept place is taken again: the list does not grow with churn.
    StableWalkedList<int>::Handle again = list.add(3);
    EXPECT_EQ(&*again, goneAddress);
    EXPECT_EQ(*again, 3);
    EXPECT_EQ(list.size(), 1002u);
}

TEST(WalkedList, WhatAWalkWithJoinersAddsIsWalkedInTheSamePass) {
    StableWalkedList<int> list;
    fill(list, {1, 5});
    std::vector<int> walked;
    list.walkWithJoiners([&](StableWalkedList<int>::Handle item) {
        walked.push_back(*item);
        if (*item < 4) list.add(*item + 1);  // 1 adds 2, 2 adds 3, 3 adds 4
        if (*item == 5) list.remove(item);
    });
    EXPECT_EQ(walked, (std::vector<int>{1, 5, 2, 3, 4}));
    EXPECT_EQ(read(list), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace loom::test
