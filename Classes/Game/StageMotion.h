#pragma once

#include "core/controller.h"

// How a run starts moving, shared by the stage step and the rules stage files are held to.

// Points a frame the map and the ground scroll down as a run starts.
inline constexpr float kStageSpeedInitial = 0.6f;
inline constexpr float kBackSpeedInitial = 4.2f;

// The fly-in: the ship rises for kFlyInSeconds, then sinks while its counter has not
// passed kSettlingFrames; control comes on the frame the counter passes it.
inline constexpr float kFlyInSeconds = 1.25f;
inline constexpr int kSettlingFrames = 40;
inline constexpr int kFramesBeforeControl =
    static_cast<int>(static_cast<double>(kFlyInSeconds) / loom::Controller::kTickSeconds + 0.5) +
    kSettlingFrames + 1;
// How far the map has scrolled when control comes.
inline constexpr float kFlyInScroll = kStageSpeedInitial * kFramesBeforeControl;
