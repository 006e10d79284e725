#pragma once

#include "synth.h"

namespace synth {

Stereo enterEffect();      // a bright two-note confirm
Stereo clearEffect();      // a rising fanfare ending on a held chord
Stereo explosionSmall();   // a short crackle
Stereo explosionMedium();  // a fuller burst with a thump
Stereo explosionLarge();   // a deep boom that rolls off
Stereo shotEffect();       // a soft, very short blip (it plays ten times a second)
Stereo warningEffect();    // a two-tone alarm
Stereo gameOverEffect();   // a falling minor phrase

}  // namespace synth
