/*
 * Passes SDL controller events on to the play input and owns the pads opened on the way. The map,
 * keyed by instance id, holds one open handle per pad from its arrival to its removal or the
 * destructor. Events of other kinds are left to the caller.
 */
#include "gamepad.h"

#include "platform/log.h"
#include "play_input.h"

namespace {

constexpr const char* kTag = "pad";
// SDL's axis values run from -32768 to 32767, so full right gives 1 and full left a hair below -1.
constexpr float kAxisRange = 32767.0f;

}  // namespace

Gamepads::~Gamepads() {
    // This calls into SDL, so the object must go before SDL_Quit.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

bool Gamepads::handle(const SDL_Event& event, PlayInput& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is the device index, not yet an instance id.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) {
                loom::logLine(loom::LogLevel::Warn, kTag, "cannot open a game controller: %s",
                              SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (open_.count(id) != 0) {
                SDL_GameControllerClose(pad);  // SDL reports pads present at start twice
                return true;
            }
            open_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            loom::logLine(loom::LogLevel::Info, kTag, "game controller: %s",
                          name ? name : "(no name)");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is the instance id, the map's key.
            auto found = open_.find(event.cdevice.which);
            if (found != open_.end()) {
                SDL_GameControllerClose(found->second);
                open_.erase(found);
                // Lets go of what the pad held, since no button-up may follow once it is
                // unplugged.
                input.releasePad();
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.padButton(static_cast<SDL_GameControllerButton>(event.cbutton.button),
                            event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            input.padAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                          static_cast<float>(event.caxis.value) / kAxisRange);
            return true;
        default:
            return false;
    }
}
