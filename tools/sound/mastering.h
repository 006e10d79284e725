#pragma once

#include "synth.h"

// The last steps before a sound is written: what the voices leave behind that a mixer
// must not get (a constant offset, peaks that would clip once the game adds sounds up).
namespace synth {

// Takes out the constant offset that pulse voices of uneven duty and the noise register
// leave (a 20 Hz high-pass, then the exact mean). A `loop` is filtered as the circle it
// is played as, so its seam stays clean; a one-shot keeps silent ends.
void removeDc(Stereo& buffer, bool loop);

// Takes out the exact mean alone, leaving the wave's shape (and so its peaks) as it is.
void centre(Stereo& buffer, bool loop);

// Holds every sample at or below `ceilingDb` dBFS with a look-ahead limiter (5 ms attack,
// 80 ms release), smooth enough that it does not distort what it touches.
void limit(Stereo& buffer, double ceilingDb, bool loop);

// Gains the buffer by `db` decibels.
void gain(Stereo& buffer, double db);

}  // namespace synth
