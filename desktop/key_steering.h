#pragma once

#include <optional>

#include "base/geometry.h"
#include "input/touch.h"

// Steering by keys and by the pad, played as a finger of their own, so the game
// and its recordings see nothing but touches. While a control is held the finger
// is down (she fires); each tick it moves by the steering speed and the ship
// follows it as it follows a dragged mouse. Releasing every control lifts it.
class KeySteering {
public:
    enum Control { Left, Right, Up, Down, Fire, Slow, kControlCount };
    enum class Source { Keyboard, Pad, kSourceCount };

    // Full speed: the 320-point width of the screen in 40 ticks (0.67 s), about
    // the pace of a quick drag across it.
    static constexpr float kPointsPerTick = 8.0f;
    // Shift (or a shoulder button) halves it for fine dodging.
    static constexpr float kSlowFactor = 0.5f;
    // Stick deflections (0..1) below this count as the stick at rest; past it the
    // speed grows in step with the deflection, reaching full speed at 1.
    static constexpr float kStickDeadZone = 0.25f;

    void set(Source source, Control control, bool held);
    // The left stick's axes, -1..1 as the pad reports them (y grows downwards).
    void setStickX(float x);
    void setStickY(float y);
    void releaseAll(Source source);

    // The movement one tick makes, in design points (y up).
    loom::Vec2 velocity() const;
    // Something is held that puts the finger down.
    bool wantsFinger() const;

    // Once per tick, before the game's tick: puts the finger down, moves it or
    // lifts it. With steering false (menus, pause) a held finger is lifted.
    void step(bool steering);
    // The finger's tap that starts a run from the game's start screen.
    static void tapToStart();

private:
    bool held(Control control) const;
    bool stickOut() const;

    bool held_[static_cast<int>(Source::kSourceCount)][kControlCount] = {};
    loom::Vec2 stick_;
    // The touch this finger began, while it is still the one under way.
    std::optional<loom::Touch> touch_;
    // Another touch took over while controls were held; set until they are all let go.
    bool yielded_ = false;
    loom::Vec2 at_;
};
