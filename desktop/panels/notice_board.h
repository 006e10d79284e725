#pragma once

#include <string>

#include "base/ref.h"

namespace loom {
class Node;
}

// Short notes drawn over the running screen, one at a time: the volume, "copied". A note
// stays for a moment, then fades. The session steps it with its ticks, so it also goes on a
// paused game, whose actions stand still.
class NoticeBoard {
public:
    static constexpr int kTicksShown = 90;
    static constexpr int kTicksFading = 30;

    // Replaces the note shown, if any.
    void show(const std::string& text);
    // Once per tick.
    void step();
    bool showing() const { return static_cast<bool>(note_); }

private:
    void clear();

    loom::RefPtr<loom::Node> note_;
    int ticksLeft_ = 0;
};
