#include "window_input.h"

#include "core/controller.h"
#include "frame_layout.h"
#include "graphics/sdl_renderer.h"
#include "input/touch_dispatcher.h"

namespace {

PixelRect frameOf(const loom::SdlRenderer& renderer) {
    const SDL_Rect r = renderer.getViewport();
    return {r.x, r.y, r.w, r.h};
}

float designWidth() {
    return loom::Controller::instance().getWinSize().width;
}

}  // namespace

WindowInput::WindowInput(SDL_Window* window, const loom::SdlRenderer& renderer)
    : window_(window), renderer_(renderer) {}

void WindowInput::toDrawable(float& x, float& y) const {
    int ww = 0;
    int wh = 0;
    int dw = 0;
    int dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.getSdlRenderer(), &dw, &dh);
    if (ww > 0 && wh > 0) {
        x *= static_cast<float>(dw) / static_cast<float>(ww);
        y *= static_cast<float>(dh) / static_cast<float>(wh);
    }
}

void WindowInput::began(float px, float py, SDL_FingerID finger) {
    if (holder_) return;  // one touch at a time
    auto point = frameToDesign(frameOf(renderer_), designWidth(), px, py);
    if (!point) return;
    holder_ = finger;
    last_ = *point;
    loom::Controller& controller = loom::Controller::instance();
    controller.deliverTouch(loom::TouchPhase::Began, *point);
    touchId_ = controller.getTouchDispatcher().currentTouch().id;
}

bool WindowInput::stillHeld() {
    const loom::TouchDispatcher& touches = loom::Controller::instance().getTouchDispatcher();
    // The keys' finger or a key's tap on a button takes the touch over; what this
    // finger does after that is no longer the game's.
    if (holder_ && !(touches.isDown() && touches.currentTouch().id == touchId_)) holder_.reset();
    return holder_.has_value();
}

void WindowInput::followed(float px, float py, SDL_FingerID finger, bool ended) {
    if (!stillHeld() || *holder_ != finger) return;
    last_ = frameToDesignClamped(frameOf(renderer_), designWidth(), px, py);
    if (ended) holder_.reset();
    loom::Controller::instance().deliverTouch(
        ended ? loom::TouchPhase::Ended : loom::TouchPhase::Moved, last_);
}

void WindowInput::cancel() {
    if (!stillHeld()) return;
    holder_.reset();
    loom::Controller::instance().deliverTouch(loom::TouchPhase::Cancelled, last_);
}

bool WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger's copy
            float x = static_cast<float>(event.motion.x);
            float y = static_cast<float>(event.motion.y);
            toDrawable(x, y);
            followed(x, y, kMouse, false);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return true;
            }
            float x = static_cast<float>(event.button.x);
            float y = static_cast<float>(event.button.y);
            toDrawable(x, y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                began(x, y, kMouse);
            } else {
                followed(x, y, kMouse, true);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            int dw = 0;
            int dh = 0;
            SDL_GetRendererOutputSize(renderer_.getSdlRenderer(), &dw, &dh);
            const float x = event.tfinger.x * static_cast<float>(dw);
            const float y = event.tfinger.y * static_cast<float>(dh);
            if (event.type == SDL_FINGERDOWN) {
                began(x, y, event.tfinger.fingerId);
            } else {
                followed(x, y, event.tfinger.fingerId, event.type == SDL_FINGERUP);
            }
            return true;
        }
        default:
            return false;
    }
}
