#pragma once

#include <SDL.h>

#include "key_steering.h"

// The step a key turns the master volume: +1 for = and +, -1 for -, 0 for the other keys.
int volumeStepOf(SDL_Keycode key);

// The keyboard and the pad, whether from the window or from a script: in play
// they steer and fire, on the game's start screen the first press starts the run,
// elsewhere they move the menu focus and press buttons. Esc and B go back; P and
// Start pause and resume; - and = turn the master volume.
class PlayInput {
public:
    // Presses without the key repeat.
    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    void padButton(SDL_GameControllerButton button, bool down);
    // leftx and lefty, -1..1; other axes are ignored.
    void padAxis(SDL_GameControllerAxis axis, float value);
    // The window lost the keyboard, or the pad went away.
    void releaseKeys();
    void releasePad();

    // Once per tick, before the game's tick.
    void step();

    const KeySteering& steering() const { return steering_; }

private:
    enum class Press { None, Steer, Fire, Confirm, Back, Pause };
    void pressed(Press press, KeySteering::Control control);

    KeySteering steering_;
};
