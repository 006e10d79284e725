#include "web_clock.h"

#include "core/controller.h"
#include "graphics/sdl_renderer.h"
#include "session.h"

WebClock::WebClock(SDL_Window* window, loom::SdlRenderer& renderer)
    : renderer_(renderer), input_(window, renderer) {}

void WebClock::setHidden(Session& session, bool hidden) {
    if (!hidden) {
        session.enterForeground();
        return;
    }
    input_.cancel();
    // Keys let go while the tab was hidden never come back up here.
    session.input().releaseKeys();
    session.enterBackground();
}

void WebClock::handle(Session& session, const SDL_Event& event) {
    if (!session.isReplaying() && input_.handle(event)) return;
    if (!session.isReplaying() && pads_.handle(event, session.input())) return;
    if (session.isReplaying()) return;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        session.input().keyDown(event.key.keysym.sym);
    } else if (event.type == SDL_KEYUP) {
        session.input().keyUp(event.key.keysym.sym);
    }
}

int WebClock::ticksDue(Session& session) {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(session, event);
    return ticks_.due();
}

void WebClock::present(Session&) {
    // The browser calls again at its next frame: there is nothing to wait for here.
    if (!loom::Controller::instance().isAnimationRunning()) return;
    loom::Controller::instance().draw();
    // A frame that repeats the one on the canvas is left there, as in the desktop window.
    if (renderer_.drewLastFrame()) renderer_.present();
    ++draws_;
}
