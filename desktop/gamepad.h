#pragma once

#include <SDL.h>

#include <map>

class PlayInput;

// The game controllers plugged in, opened as they arrive (also after start) and
// closed as they go; their buttons and the left stick go to the play input.
class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Handles a controller event; false when the event is not one.
    bool handle(const SDL_Event& event, PlayInput& input);

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};
