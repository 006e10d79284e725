// The master volume's steps, its bounds and what the store keeps of it.
#include "master_volume.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/store.h"
#include "recording_audio.h"

namespace {

TEST(MasterVolume, StepsByTenWithinItsRangeAndIsKept) {
    struct Case {
        std::optional<int> given;  // --volume
        int kept;                  // in the store before, -1: nothing
        int direction;
        int after;  // the volume after the step, and in the store
        bool moved;
    };
    const Case cases[] = {
        {std::nullopt, -1, -1, 90, true},  // nothing kept: full volume
        {std::nullopt, 40, 1, 50, true},
        {std::nullopt, 0, -1, 0, false},     // already silent
        {std::nullopt, 100, 1, 100, false},  // already full
        {std::nullopt, 250, -1, 90, true},   // a kept value out of range reads as full
        {35, 80, 1, 40, true},               // --volume wins, and a step goes to the next ten
        {35, 80, -1, 30, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<loom::Store> store = loom::Store::openInMemory();
        if (c.kept >= 0) store->setInt(MasterVolume::kStoreKey, c.kept);
        MasterVolume volume(store.get(), c.given);
        EXPECT_EQ(volume.step(c.direction), c.moved) << c.after;
        EXPECT_EQ(volume.percent(), c.after);
        EXPECT_EQ(store->getInt(MasterVolume::kStoreKey, -1), c.moved || c.given ? c.after : c.kept)
            << c.after;
    }
}

TEST(MasterVolume, ReachesTheAudioAsAShareOfFull) {
    loom::test::RecordingAudio audio;
    MasterVolume volume(nullptr, 70);
    volume.applyTo(audio);
    ASSERT_EQ(audio.countCalls("setMasterVolume"), 1u);
    EXPECT_FLOAT_EQ(audio.callsOf("setMasterVolume")[0].gain, 0.7f);
}

}  // namespace
