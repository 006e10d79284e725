/*
 * Keeps the volume as a whole per cent and writes it to the store on each change; the audio gets
 * it when applyTo() is called, so a step is heard after that call.
 */
#include "master_volume.h"

#include <algorithm>

#include "data/store.h"
#include "media/audio.h"

MasterVolume::MasterVolume(loom::Store* store, std::optional<int> given) : store_(store) {
    if (given) {
        percent_ = std::clamp(*given, 0, kMost);
        keep();
        return;
    }
    const int kept = store_ ? store_->getInt(kStoreKey, kMost) : kMost;
    percent_ = kept >= 0 && kept <= kMost ? kept : kMost;
}

// From 35, up gives (3 + 1) * 10 = 40 and down gives (44 / 10 - 1) * 10 = 30; from 40, down gives
// (49 / 10 - 1) * 10 = 30. The clamp holds the ends, where an unchanged value returns false and
// nothing is written.
bool MasterVolume::step(int direction) {
    // A volume between steps (--volume 35) goes to the step next to it that way.
    const int next = std::clamp(direction > 0 ? (percent_ / kStep + 1) * kStep
                                              : ((percent_ + kStep - 1) / kStep - 1) * kStep,
                                0, kMost);
    if (next == percent_) return false;
    percent_ = next;
    keep();
    return true;
}

void MasterVolume::applyTo(loom::Audio& audio) const {
    audio.setMasterVolume(static_cast<float>(percent_) / static_cast<float>(kMost));
}

void MasterVolume::keep() const {
    if (store_) store_->setInt(kStoreKey, percent_);
}
