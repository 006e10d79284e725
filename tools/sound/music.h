#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace synth {

// A looping chiptune song: one chord and one bar of melody per bar, in 16th-note steps.
// Melody notation: space-separated notes "e5/2" (pitch, octave, length in steps),
// sharps "c#5/2", flats "bb5/2", rests "r/4"; each bar adds up to 16 steps.
struct SongSpec {
    double bpm = 150;
    std::vector<std::string> chords;  // "C", "Am", "G7", "Bb", …
    std::vector<std::string> melody;
    std::string kick, snare, hat;  // 16 steps each, 'x' for a hit
    double leadDuty = 0.5;
    double arpDuty = 0.125;
    int bassOctave = 2;
};

// Renders the song once round; the end flows into the start when it loops.
// Exits with a message naming the bar when the notation is wrong.
Stereo renderSong(const SongSpec& song);

}  // namespace synth
