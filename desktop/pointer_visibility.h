#pragma once

// The mouse pointer is hidden while a stage is in play, where it would stand over
// the bullets, and shown in the menus, on the start screen, on pause and once the
// run is over.
class PointerVisibility {
public:
    // Looks at the running scene and shows or hides the pointer when that changes.
    void update();

private:
    bool hidden_ = false;
};

// Whether the running scene is a stage in play: started, not over, not paused.
bool stageInPlay();
