#pragma once

// What the keys and the pad steer at this moment.
enum class ControlMode {
    Menus,        // the screen's buttons (every screen but a stage in play)
    StartScreen,  // the game waits for its first lifted finger
    Steering,     // a stage in play: the ship
};

ControlMode currentControlMode();
