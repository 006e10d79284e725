#pragma once

#include <optional>

namespace loom {
class Audio;
class Store;
}  // namespace loom

// The player's master volume, 0 to 100 % in steps of 10, over the game's own sound
// switches (a sound switched off stays off at any volume). Kept in the save folder's store
// beside the window's place and size.
class MasterVolume {
public:
    static constexpr int kStep = 10;
    static constexpr int kMost = 100;
    static constexpr const char* kStoreKey = "master_volume";
    // The keys' events: - and = (or + and the keypad's).
    static constexpr const char* kQuieter = "input:volume_down";
    static constexpr const char* kLouder = "input:volume_up";

    // `given` (--volume) wins over the kept volume, and is kept; a kept value out of range
    // reads as full volume. Without a store the volume starts full and is not kept.
    MasterVolume(loom::Store* store, std::optional<int> given);

    int percent() const { return percent_; }
    // One step up (+1) or down (-1), kept; false when already at that end.
    bool step(int direction);
    void applyTo(loom::Audio& audio) const;

private:
    void keep() const;

    loom::Store* store_;  // not owned: the engine's
    int percent_ = kMost;
};
