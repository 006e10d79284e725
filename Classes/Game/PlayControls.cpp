/*
 * Holds the play switches in one static object shared by the whole program, so they outlast a
 * scene and stay until set again. notifyRunEnd does nothing while no listener is set.
 */
#include "Game/PlayControls.h"

#include <utility>

namespace {

struct Controls {
    bool invincible = false;
    std::function<void(int, long long, bool)> runEnd;
};

Controls& controls() {
    static Controls c;
    return c;
}

}  // namespace

void PlayControls::setInvincible(bool on) {
    controls().invincible = on;
}

bool PlayControls::isInvincible() {
    return controls().invincible;
}

void PlayControls::setRunEndListener(std::function<void(int, long long, bool)> listener) {
    controls().runEnd = std::move(listener);
}

void PlayControls::notifyRunEnd(int stage, long long score, bool cleared) {
    if (controls().runEnd) controls().runEnd(stage, score, cleared);
}
