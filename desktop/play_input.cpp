/*
 * Splits each key or pad event into a held control, recorded in steering_ by source, and a
 * one-time press whose effect depends on the control mode at that moment. Two tables map codes to
 * controls; keyDown and padButton choose the kind of press, and pressed() sends an event, starts
 * the run or works the menu focus. Volume, Back and Pause are sent as events whatever the mode.
 * Once a tick, step() tells the steering whether the game is in play and shows or hides the focus.
 */
#include "play_input.h"

#include "Game/ControlMode.h"
#include "Screens/DesktopKeys.h"
#include "Screens/MenuFocus.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "master_volume.h"

namespace {

using Control = KeySteering::Control;
using Source = KeySteering::Source;

// One table entry, generic over the code so that keys and pad buttons share the same lookup.
template <typename Code>
struct Holds {
    Code code;
    Control control;
};

constexpr Holds<SDL_Keycode> kKeys[] = {
    {SDLK_LEFT, Control::Left},  {SDLK_a, Control::Left},      {SDLK_RIGHT, Control::Right},
    {SDLK_d, Control::Right},    {SDLK_UP, Control::Up},       {SDLK_w, Control::Up},
    {SDLK_DOWN, Control::Down},  {SDLK_s, Control::Down},      {SDLK_z, Control::Fire},
    {SDLK_SPACE, Control::Fire}, {SDLK_LSHIFT, Control::Slow}, {SDLK_RSHIFT, Control::Slow},
};

// B and Start hold no control, so they are not listed and act only through the switch in
// padButton.
constexpr Holds<SDL_GameControllerButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Down},
    {SDL_CONTROLLER_BUTTON_A, Control::Fire},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::Slow},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::Slow},
};

// The control a key or a button holds, if any.
template <typename Code, size_t N>
bool controlOf(const Holds<Code> (&table)[N], Code code, Control& control) {
    for (const Holds<Code>& entry : table) {
        if (entry.code == code) {
            control = entry.control;
            return true;
        }
    }
    // `control` keeps the caller's value when the code is not in the table.
    return false;
}

// Only for the four directions: Fire or Slow would come out as Down, so pressed() calls this for
// Press::Steer alone.
MenuFocus::Direction directionOf(Control control) {
    switch (control) {
        case Control::Left:
            return MenuFocus::Direction::Left;
        case Control::Right:
            return MenuFocus::Direction::Right;
        case Control::Up:
            return MenuFocus::Direction::Up;
        default:
            return MenuFocus::Direction::Down;
    }
}

void send(const char* event) {
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(event);
}

}  // namespace

// SDL key codes ignore Shift, so on a US layout the plus key arrives as SDLK_EQUALS; both codes
// therefore count as louder.
int volumeStepOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return -1;
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return 1;
        default:
            return 0;
    }
}

void PlayInput::keyDown(SDL_Keycode key) {
    // Taken before the table lookup, so a volume key neither holds a control nor counts as a press
    // that starts the run.
    if (const int step = volumeStepOf(key); step != 0) {
        send(step > 0 ? MasterVolume::kLouder : MasterVolume::kQuieter);
        return;
    }
    Control control = Control::kControlCount;
    if (controlOf(kKeys, key, control)) {
        // Recorded in every mode; step() later passes on whether the game is in play.
        steering_.set(Source::Keyboard, control, true);
        const bool steers = control != Control::Fire && control != Control::Slow;
        // Slow becomes Press::None, so holding Shift neither starts the run nor moves the focus.
        // Fire starts the run on the start screen but does nothing in menus, where Enter confirms.
        pressed(steers                     ? Press::Steer
                : control == Control::Fire ? Press::Fire
                                           : Press::None,
                control);
        return;
    }
    // `control` is still kControlCount here, which is harmless because pressed() reads it only for
    // Press::Steer.
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            pressed(Press::Confirm, control);
            break;
        case SDLK_ESCAPE:
            pressed(Press::Back, control);
            break;
        case SDLK_p:
            pressed(Press::Pause, control);
            break;
        default:
            break;
    }
}

void PlayInput::keyUp(SDL_Keycode key) {
    Control control = Control::kControlCount;
    if (controlOf(kKeys, key, control)) steering_.set(Source::Keyboard, control, false);
}

void PlayInput::padButton(SDL_GameControllerButton button, bool down) {
    Control control = Control::kControlCount;
    const bool holds = controlOf(kButtons, button, control);
    // Comes before the early return, since a release must clear the hold although only the way
    // down counts as a press.
    if (holds) steering_.set(Source::Pad, control, down);
    if (!down) return;
    switch (button) {
        // A does double duty: it is held as Fire through the table and also confirms, so the same
        // button shoots in play and presses the focused button in menus.
        case SDL_CONTROLLER_BUTTON_A:
            pressed(Press::Confirm, control);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            pressed(Press::Back, control);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            pressed(Press::Pause, control);
            break;
        default:
            // Only the d-pad gets through as Steer: A has its own case, and the shoulder buttons
            // hold Slow, which is no press.
            if (holds && control != Control::Slow) pressed(Press::Steer, control);
            break;
    }
}

void PlayInput::padAxis(SDL_GameControllerAxis axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) steering_.setStickX(value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) steering_.setStickY(value);
}

void PlayInput::pressed(Press press, Control control) {
    switch (press) {
        case Press::None:
            return;
        case Press::Back:
            send(DesktopKeys::kBack);
            return;
        case Press::Pause:
            send(DesktopKeys::kPause);
            return;
        default:
            break;
    }
    // Steer, Fire and Confirm get this far. Any of them starts the run on the start screen; in
    // play they do nothing here, because the held controls do the work.
    switch (currentControlMode()) {
        case ControlMode::StartScreen:
            KeySteering::tapToStart();
            break;
        case ControlMode::Menus:
            if (press == Press::Steer) MenuFocus::move(directionOf(control));
            if (press == Press::Confirm) MenuFocus::press();
            break;
        case ControlMode::Steering:
            break;
    }
}

void PlayInput::releaseKeys() {
    // Releases this source alone, so controls held on the pad survive the window losing the
    // keyboard.
    steering_.releaseAll(Source::Keyboard);
}

void PlayInput::releasePad() {
    steering_.releaseAll(Source::Pad);
}

void PlayInput::step() {
    // Read once, so the steering and the focus outline follow the same mode within a tick.
    const ControlMode mode = currentControlMode();
    steering_.step(mode == ControlMode::Steering);
    // In play the keys steer the ship; an outline on the pause button would mislead.
    if (mode == ControlMode::Menus) {
        MenuFocus::refresh();
    } else {
        MenuFocus::hide();
    }
}
