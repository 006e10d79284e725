#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace synth {

// How a section's bass moves: octave-bouncing eighths, or one root a beat.
enum class BassLine { Octaves, Roots };

// Eight or so bars that share their instruments and drums: one chord and one bar of melody
// per bar, in 16th-note steps. Melody notation: space-separated notes "e5/2" (pitch, octave,
// length in steps), sharps "c#5/2", flats "bb5/2", rests "r/4"; each bar adds up to 16 steps.
struct Section {
    std::vector<std::string> chords;  // "C", "Am", "G7", "Bb", …
    std::vector<std::string> melody;
    std::string kick, snare, hat;  // 16 steps each: 'x' a hit, 'o' an open hat
    Wave leadWave = Wave::Pulse;
    double leadDuty = 0.5;
    bool harmony = false;  // the melody doubled an octave below on a soft triangle
    bool arpeggio = true;
    double arpDuty = 0.125;
    BassLine bass = BassLine::Octaves;
};

// A looping chiptune song: its sections in the order they play; the last flows into the
// first when it loops, and each ends on a snare roll into the next.
struct SongSpec {
    double bpm = 150;
    int bassOctave = 2;
    std::vector<Section> sections;
};

// Renders the song once round. Exits with a message naming the bar when the notation is
// wrong.
Stereo renderSong(const SongSpec& song);

}  // namespace synth
