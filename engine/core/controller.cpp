#include "core/controller.h"

#include <algorithm>
#include <cmath>

#include "core/action_manager.h"
#include "core/scene.h"
#include "core/scheduler.h"
#include "core/touch_dispatcher.h"
#include "data/search_paths.h"
#include "data/store.h"
#include "graphics/frame_cache.h"
#include "graphics/renderer.h"
#include "graphics/sprite_frame.h"
#include "input/event_dispatcher.h"
#include "media/audio.h"
#include "platform/main_thread.h"

namespace loom {
namespace {

constexpr float kEpsilon = 1e-6f;
bool gAlive = false;

// The outgoing scene keeps being drawn during a fade but nothing in it may move:
// every node of it is paused, not only the root.
void pauseSubtree(Node* node) {
    node->pause();
    for (Node* child : node->getChildren()) pauseSubtree(child);
}

// Exits a scene and hands its last reference to the pool: the scene may be
// replaced from inside one of its own callbacks, which must not see it freed.
void retire(RefPtr<Scene>& scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->retain();
    scene->autorelease();
    scene = RefPtr<Scene>();
}

}  // namespace

struct Controller::Fade {
    RefPtr<Scene> incoming;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool switched = false;  // past the middle: the incoming scene runs

    float half() const { return duration * 0.5f; }
    // Alpha of the black overlay: up over the first half, down over the second.
    float overlay() const {
        const float h = half();
        if (h <= 0.0f) return 0.0f;
        const float t = switched ? 1.0f - (elapsed - h) / h : elapsed / h;
        return std::clamp(t, 0.0f, 1.0f);
    }
};

Controller& Controller::instance() {
    static Controller controller;
    return controller;
}

bool Controller::exists() {
    return gAlive;
}

Controller::Controller()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()),
      events_(std::make_unique<EventDispatcher>()),
      paths_(std::make_unique<SearchPaths>()),
      frames_(std::make_unique<FrameCache>(*paths_)),
      audio_(std::make_unique<SilentAudio>()) {
    // Made before us so that it is destroyed after us: our destructor drains it.
    ReleasePool::instance();
    gAlive = true;
}

Controller::~Controller() {
    reset();
    frames_->clear();
    ReleasePool::instance().drain();
    gAlive = false;
}

// --- display -------------------------------------------------------------------

void Controller::setFrameSize(Size pixels) {
    frameSize_ = pixels;
}

void Controller::setDesignSizeFixedWidth(Size design) {
    if (frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        winSize_ = design;
        return;
    }
    // In double: 1920 × 320 / 1080 is 568.888…, which must round up to 569 and not
    // land on 568.99997 or 569.00003 first.
    const double height =
        std::ceil(static_cast<double>(frameSize_.height) * static_cast<double>(design.width) /
                      static_cast<double>(frameSize_.width) -
                  1e-9);
    winSize_ = {design.width, static_cast<float>(height)};
}

// --- scenes ----------------------------------------------------------------------

void Controller::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || fade_) {
        replaceScene(scene, 0.0f);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Controller::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    RefPtr<Scene> keep(scene);
    if (fade_) {
        if (!fade_->switched) {
            // Still fading out: the new scene simply takes the place of the waiting one.
            fade_->incoming = keep;
            if (fadeSeconds <= 0.0f) fade_->elapsed = fade_->half();
            return;
        }
        // Fading in: finish that fade now and start the next from the scene it brought.
        fade_.reset();
        running_->onEnterTransitionDidFinish();
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    running_->onExitTransitionDidStart();
    if (fadeSeconds <= 0.0f) {
        retire(running_);
        running_ = keep;
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
        return;
    }
    pauseSubtree(running_.get());
    fade_ = std::make_unique<Fade>();
    fade_->incoming = keep;
    fade_->duration = fadeSeconds;
}

Scene* Controller::getRunningScene() const {
    return running_.get();
}

bool Controller::isInTransition() const {
    return fade_ != nullptr;
}

// --- pause and loop --------------------------------------------------------------

void Controller::pause() {
    paused_ = true;
}
void Controller::resume() {
    paused_ = false;
}
void Controller::stopAnimation() {
    animating_ = false;
}
void Controller::startAnimation() {
    animating_ = true;
}

// --- the tick ---------------------------------------------------------------------

void Controller::deliverTouch(TouchPhase phase, Vec2 point, int finger) {
    if (finger < 0 || finger >= kMaxFingers) return;
    if (fade_) {
        // No scene hears a touch while fading, but a finger lifted meanwhile is up when
        // the fade ends: its number is free for the next finger that comes down.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            touches_->forget(finger);
        }
        return;
    }
    point = {std::round(point.x * 64.0f) / 64.0f, std::round(point.y * 64.0f) / 64.0f};
    if (touchObserver_) touchObserver_(phase, point, finger);
    switch (phase) {
        case TouchPhase::Began:
            touches_->touchBegan(point, finger);
            break;
        case TouchPhase::Moved:
            touches_->touchMoved(point, finger);
            break;
        case TouchPhase::Ended:
            touches_->touchEnded(point, finger);
            break;
        case TouchPhase::Cancelled:
            touches_->touchCancelled(point, finger);
            break;
    }
}

std::optional<Touch> Controller::beginTouch(Vec2 point) {
    const int finger = touches_->freeFinger();
    deliverTouch(TouchPhase::Began, point, finger);
    // The finger was free, so a touch of it that is down now is the one just begun.
    const Touch* touch = touches_->newestTouch();
    if (!touch || touch->finger != finger) return std::nullopt;
    return *touch;
}

void Controller::tick() {
    ++ticks_;
    // Host callbacks that arrived on other threads run here, on the engine thread.
    drainEngineThreadWork();
    if (animating_) {
        const auto dt = static_cast<float>(kTickSeconds);
        if (!paused_) {
            // What the scheduler's callbacks start belongs to this tick's step.
            actions_->beginStep();
            scheduler_->tick(dt);
            actions_->update(dt);
        }
        if (fade_) {
            fade_->elapsed += dt;
            if (!fade_->switched && fade_->elapsed + kEpsilon >= fade_->half()) {
                fade_->switched = true;
                retire(running_);
                running_ = fade_->incoming;
                fade_->incoming = RefPtr<Scene>();
                running_->onEnter();
            }
            if (fade_ && fade_->switched && fade_->elapsed + kEpsilon >= fade_->duration) {
                fade_.reset();
                running_->onEnterTransitionDidFinish();
            }
        }
    }
    ReleasePool::instance().drain();
}

void Controller::draw() {
    if (!animating_ || !renderer_) return;
    renderer_->beginFrame(winSize_);
    // During the first half of a fade running_ is still the outgoing scene.
    if (running_) running_->visit(*renderer_, Transform::identity());
    if (fade_) {
        const auto alpha = static_cast<uint8_t>(std::lround(fade_->overlay() * 255.0f));
        renderer_->fillWindow({0, 0, 0, alpha});
    }
    renderer_->endFrame();
}

// --- services ---------------------------------------------------------------------

Scheduler& Controller::getScheduler() {
    return *scheduler_;
}
ActionManager& Controller::getActionManager() {
    return *actions_;
}
TouchDispatcher& Controller::getTouchDispatcher() {
    return *touches_;
}
EventDispatcher& Controller::getEventDispatcher() {
    return *events_;
}
FrameCache& Controller::getFrameCache() {
    return *frames_;
}
SearchPaths& Controller::getSearchPaths() {
    return *paths_;
}

void Controller::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    frames_->setRenderer(renderer);
}

std::unique_ptr<Store> Controller::setStore(std::unique_ptr<Store> store) {
    std::swap(store_, store);
    return store;
}

Audio& Controller::getAudio() {
    return *audio_;
}

void Controller::setAudio(std::unique_ptr<Audio> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

void Controller::reset() {
    if (fade_) {
        RefPtr<Scene> incoming = fade_->incoming;
        fade_.reset();
        // Never entered: only its callbacks and actions, queued paused, need to go.
        if (incoming) incoming->cleanup();
    }
    retire(running_);
    scheduler_->clear();
    actions_->clear();
    touches_->clear();
    events_->clear();
    ReleasePool::instance().drain();
    paused_ = false;
    animating_ = true;
    ticks_ = 0;
    touchObserver_ = nullptr;
}

}  // namespace loom
