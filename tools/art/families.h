#pragma once

#include "frame.h"

// Each family draws the frames of one group of pictures, named as the game asks for them.
namespace art {

FrameList drawBackgrounds();  // the menus' backdrop and the grounds of areas 1 and 2
FrameList drawLastGround();   // the ground of area 3
FrameList drawPlayer();       // the heroine's two flying frames
FrameList drawShots();        // player beam, enemy beams, missile, rocket
FrameList drawEffects();      // hits, explosions, the heroine's and the bosses' blasts
FrameList drawEnemies();      // small drones, medium gunships, large carriers
FrameList drawBosses();       // the three area bosses
FrameList drawHud();          // gauge, pause, warning, clear logo, tap to start
FrameList drawTitle();        // title screen
FrameList drawHelp();         // help page and its controls
FrameList drawLoading();      // pause and loading overlay, with the pause heading
FrameList drawResult();       // result screen
FrameList drawSelect();       // stage select

}  // namespace art
