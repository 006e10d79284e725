#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/geometry.h"
#include "base/ref.h"
#include "input/touch.h"

namespace loom {

class ActionManager;
class Audio;
class EventDispatcher;
class FrameCache;
class Renderer;
class Scene;
class Scheduler;
class SearchPaths;
class Store;
class TouchDispatcher;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The top-level controller: display metrics, the running scene and fades, pause,
// the frame loop and the fixed-step tick. One per process (instance()).
//
// A tick is exactly kTickSeconds of game time in every mode; a window runs the
// ticks that real time says are due (at most four per drawn frame).
class Controller {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0;

    static Controller& instance();
    // False before the instance is first made and after static teardown destroyed it;
    // nodes dying that late must not reach for the services.
    static bool exists();

    // --- display -----------------------------------------------------------
    // Device frame in pixels (the window's drawable area, or --frame in headless).
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // Fixed-width policy: the width stays, the height becomes
    // ceil(frame height × design width / frame width).
    void setDesignSizeFixedWidth(Size design);
    // Design size after the policy; equal to the window size in points.
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    // Pixels of artwork per point (2.0 for this game's content).
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }

    // --- scenes ------------------------------------------------------------
    // Runs the first scene at once, without a transition.
    void runWithScene(Scene* scene);
    // Replaces the running scene. With fadeSeconds > 0: the outgoing scene stops
    // ticking and fades to black over the first half (onExitTransitionDidStart),
    // is exited at the middle (onExit, cleanup), the incoming scene is entered
    // (onEnter) and fades in over the second half, then onEnterTransitionDidFinish.
    // No touch is delivered while a fade runs.
    void replaceScene(Scene* scene, float fadeSeconds = 0.0f);
    Scene* getRunningScene() const;
    bool isInTransition() const;

    // --- pause and loop ----------------------------------------------------
    // Paused: timers, callbacks and actions stop; input and drawing go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // A stopped loop does nothing per tick (no updates, no drawing).
    void stopAnimation();
    void startAnimation();
    bool isAnimationRunning() const { return animating_; }

    // --- the tick ----------------------------------------------------------
    // Delivers a finger's touch in design points (origin bottom-left). Dropped for a
    // finger outside 0 .. kMaxFingers - 1, and during a fade (a lift then only frees
    // the finger, unheard). Locations are snapped to 1/64 point, so a recording can
    // store them exactly.
    void deliverTouch(TouchPhase phase, Vec2 point, int finger = 0);
    // Sees every touch that is delivered, snapped, before the dispatch (replay recording).
    using TouchObserver = std::function<void(TouchPhase, Vec2, int finger)>;
    // Puts down a finger of a source's own, the lowest not down: its touch, or none
    // when it was dropped (a fade, or every finger down).
    std::optional<Touch> beginTouch(Vec2 point);
    void setTouchObserver(TouchObserver observer) { touchObserver_ = std::move(observer); }
    // One fixed step: scheduler and actions (unless paused), the fade, then the pool drains.
    void tick();
    // Draws the running scene (and the fade) to the renderer, if one is set.
    void draw();
    uint64_t getTickCount() const { return ticks_; }

    // --- services ----------------------------------------------------------
    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    EventDispatcher& getEventDispatcher();
    FrameCache& getFrameCache();
    SearchPaths& getSearchPaths();
    // Null until installed (headless tests may run without a store or sound).
    Store* getStore() const { return store_.get(); }
    // Returns the store it replaces, so a caller can set the saves aside for a while.
    std::unique_ptr<Store> setStore(std::unique_ptr<Store> store);
    // Always usable: a silent audio engine is installed until a real one is.
    Audio& getAudio();
    void setAudio(std::unique_ptr<Audio> audio);
    // Not owned; null in logic-only runs. The frame cache prepares new sheets for it.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // Exits and drops every scene, clears scheduler, actions, listeners and the pool.
    // The next first scene can then be run again (tests, soak runs, shutdown).
    void reset();

private:
    Controller();
    ~Controller();
    struct Fade;

    Size frameSize_{640, 1136};
    Size winSize_{320, 568};
    float contentScale_ = 2.0f;
    bool paused_ = false;
    bool animating_ = true;
    uint64_t ticks_ = 0;
    RefPtr<Scene> running_;
    std::unique_ptr<Fade> fade_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<SearchPaths> paths_;  // before frames_, which finds sheets through it
    std::unique_ptr<FrameCache> frames_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Audio> audio_;
    Renderer* renderer_ = nullptr;
    TouchObserver touchObserver_;
};

// The engine's side of an application: the game derives from it.
class Application {
public:
    virtual ~Application() = default;
    // Once the drawing surface (or the headless frame) exists.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace loom
