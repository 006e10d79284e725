/*
 * Turns SDL mouse and finger events into engine touches. The handle method brings each position to
 * drawable pixels and passes it to began or followed, which convert it to design points and report
 * to the Controller. The held_ list ties an SDL source to the touch it started, and both paths
 * refresh it through dropTakenOver before they use it.
 */
#include "window_input.h"

#include <algorithm>

#include "core/controller.h"
#include "core/touch_dispatcher.h"
#include "frame_layout.h"
#include "graphics/sdl_renderer.h"

namespace {

// Asked for afresh at each event, so a viewport moved by a resize counts from the next event on.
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
    // A window size of zero leaves the point unscaled instead of dividing by zero. With a window
    // 800 wide and an output 1600 wide, x 100 becomes 200.
    if (ww > 0 && wh > 0) {
        x *= static_cast<float>(dw) / static_cast<float>(ww);
        y *= static_cast<float>(dh) / static_cast<float>(wh);
    }
}

// The pointer leads into held_, so it is good only until that vector changes.
WindowInput::Held* WindowInput::held(SDL_FingerID source) {
    for (Held& h : held_) {
        if (h.source == source) return &h;
    }
    return nullptr;
}

void WindowInput::began(float px, float py, SDL_FingerID source) {
    dropTakenOver();
    // A source already held cannot begin again, which keeps one entry per source.
    if (held(source)) return;
    auto point = frameToDesign(frameOf(renderer_), designWidth(), px, py);
    if (!point) return;
    if (auto touch = loom::Controller::instance().beginTouch(*point)) {
        held_.push_back({source, *touch, *point});
        lastBegun_ = touch->id;
    }
}

void WindowInput::dropTakenOver() {
    const loom::TouchDispatcher& touches = loom::Controller::instance().getTouchDispatcher();
    // Ended touches go first, so the id check below concerns only live ones. If this input last
    // began touch 5 and a key then began touch 6, the ids differ and the rest are cancelled.
    std::erase_if(held_, [&](const Held& h) { return !touches.isUnderWay(h.touch.id); });
    // Another touch began after this input's last, even if it has lifted since.
    if (!held_.empty() && touches.lastTouchId() != lastBegun_) cancel();
}

void WindowInput::followed(float px, float py, SDL_FingerID source, bool ended) {
    dropTakenOver();
    Held* h = held(source);
    if (!h) return;
    h->last = frameToDesignClamped(frameOf(renderer_), designWidth(), px, py);
    // The copy is needed because the erase below leaves h dangling. Erasing before delivery means
    // a cancel called during the delivery no longer finds an ended touch.
    const Held touch = *h;
    if (ended) std::erase_if(held_, [source](const Held& e) { return e.source == source; });
    loom::Controller::instance().deliverTouch(
        ended ? loom::TouchPhase::Ended : loom::TouchPhase::Moved, touch.last, touch.touch.finger);
}

void WindowInput::cancel() {
    std::vector<Held> cancelled;
    // Emptied before any delivery, so a nested call to cancel finds nothing to cancel twice.
    cancelled.swap(held_);
    const loom::TouchDispatcher& touches = loom::Controller::instance().getTouchDispatcher();
    for (const Held& h : cancelled) {
        // Checked for each touch in turn, as an earlier delivery may have ended this one.
        if (!touches.isUnderWay(h.touch.id)) continue;
        loom::Controller::instance().deliverTouch(loom::TouchPhase::Cancelled, h.last,
                                                  h.touch.finger);
    }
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
                // Other buttons count as handled, so the caller looks no further at them.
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
            // The mouse's copy, when SDL is asked to make one; the mouse's own events count.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Finger positions are fractions of the window.
            int dw = 0;
            int dh = 0;
            SDL_GetRendererOutputSize(renderer_.getSdlRenderer(), &dw, &dh);
            // Already in drawable pixels, so toDrawable is not needed: 0.5 of an output 1600 wide
            // is 800.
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
