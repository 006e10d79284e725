/*
 * Composes the game's three songs as data for renderSong. Each function names its chord lists and
 * tunes, sets up one plain section with drums and sound, and copies it to make variants; with then
 * pairs a variant with a chord list and a tune. The two lists must have the same number of bars,
 * eight throughout here, and each bar of melody must fill 16 steps. Neither is checked until the
 * song is rendered.
 */
#include "songs.h"

namespace synth {

namespace {

// A section that differs from `base` in its chords and melody.
Section with(const Section& base, std::vector<std::string> chords, std::vector<std::string> tune) {
    Section s = base;
    s.chords = std::move(chords);
    s.melody = std::move(tune);
    return s;
}

}  // namespace

// Six sections of eight bars at 1.6 s a bar come to 76.8 s once round.
SongSpec titleSong() {
    SongSpec song;
    song.bpm = 150;
    const std::vector<std::string> chordsA = {"C", "G", "Am", "F", "C", "G", "F", "G"};
    // G7 pulls towards C, the first chord of the section that follows each time this list is used.
    const std::vector<std::string> chordsB = {"Am", "F", "C", "G", "Am", "F", "G", "G7"};
    const std::vector<std::string> chordsC = {"C", "G", "Am", "F", "F", "G", "C", "C"};
    const std::vector<std::string> chordsBridge = {"F", "G", "Em", "Am", "F", "G", "Am", "G"};
    const std::vector<std::string> tuneA = {
        "e5/2 g5/2 c6/4 b5/2 g5/2 e5/4",      "d5/2 g5/2 b5/4 a5/2 g5/2 d5/4",
        "c5/2 e5/2 a5/4 g5/2 e5/2 c5/2 e5/2", "f5/4 a5/4 c6/6 r/2",
        "e5/2 g5/2 c6/4 d6/2 c6/2 b5/2 g5/2", "b5/2 d6/2 g5/4 a5/2 b5/2 g5/4",
        "a5/2 c6/2 f6/4 e6/2 d6/2 c6/2 a5/2", "b5/4 d6/4 g6/6 r/2",
    };
    const std::vector<std::string> tuneB = {
        "a5/3 c6/3 e6/2 d6/2 c6/2 b5/2 a5/2", "a5/3 c6/3 f6/2 e6/4 c6/4",
        "g5/3 c6/3 e6/2 d6/2 c6/2 g5/4",      "b5/4 a5/2 g5/2 d6/8",
        "e6/2 d6/2 c6/2 b5/2 a5/4 c6/4",      "f6/2 e6/2 d6/2 c6/2 a5/4 f5/4",
        "g5/2 a5/2 b5/2 c6/2 d6/4 g6/4",      "f6/2 d6/2 b5/2 g5/2 d6/8",
    };
    // Opens with the first four bars of tuneA, which fit because chordsC starts with the same four
    // chords, then goes its own way to close over two bars of C.
    const std::vector<std::string> tuneC = {
        tuneA[0],
        tuneA[1],
        tuneA[2],
        tuneA[3],
        "a5/2 c6/2 f6/4 e6/2 d6/2 c6/4",
        "d6/2 e6/2 d6/2 b5/2 g5/8",
        "e6/4 d6/2 c6/2 g5/4 e5/4",
        "c6/8 g5/4 b5/4",
    };
    // Long notes over held roots and half-time drums: the breath before the last section.
    const std::vector<std::string> tuneBridge = {
        "a5/8 c6/8", "b5/8 d6/8",      "g5/8 b5/8",      "a5/4 c6/4 e6/8",
        "f5/8 a5/8", "g5/8 b5/4 d6/4", "c6/4 e6/4 a5/8", "b5/4 d6/4 g5/8",
    };
    Section drive;
    // One character a step, four steps to a beat: the kick falls on steps 0, 8 and 10, the snare
    // on beats two and four.
    drive.kick = "x.......x.x.....";
    drive.snare = "....x.......x...";
    drive.hat = "..x...x...x...xo";
    Section bright = drive;
    bright.leadDuty = 0.25;
    bright.harmony = true;
    bright.arpeggio = false;
    Section bridge = drive;
    bridge.leadWave = Wave::Triangle;
    bridge.kick = "x...............";
    // A single snare on step 8, beat three, in place of beats two and four makes the drums feel
    // half as fast.
    bridge.snare = "........x.......";
    bridge.hat = "x...x...x...x...";
    bridge.bass = BassLine::Roots;
    bridge.arpDuty = 0.25;
    song.sections = {with(drive, chordsA, tuneA),  with(drive, chordsB, tuneB),
                     with(bright, chordsA, tuneA), with(bridge, chordsBridge, tuneBridge),
                     with(bright, chordsB, tuneB), with(drive, chordsC, tuneC)};
    return song;
}

// Seven sections of eight bars at about 1.45 s a bar come to some 81 s once round.
SongSpec inGameSong() {
    SongSpec song;
    song.bpm = 165;
    // The closing E is major, so bar eight of the tunes played over this list has g#, while the Em
    // in bar four keeps a plain g.
    const std::vector<std::string> chordsA = {"Am", "F", "G", "Em", "Am", "F", "G", "E"};
    const std::vector<std::string> chordsB = {"F", "G", "Am", "Am", "F", "G", "E", "E"};
    const std::vector<std::string> chordsC = {"Dm", "Am", "Dm", "Am", "F", "G", "E", "E7"};
    const std::vector<std::string> tuneA = {
        "a4/2 r/1 a4/1 c5/2 e5/2 a5/4 g5/2 e5/2", "f5/2 r/1 f5/1 e5/2 f5/2 a5/4 c6/4",
        "b5/2 a5/2 g5/2 d5/2 g5/4 b5/4",          "e5/6 g5/2 b5/4 e6/4",
        "a5/2 r/1 a5/1 g5/2 e5/2 a5/4 c6/4",      "c6/2 a5/2 f5/2 a5/2 c6/4 f6/4",
        "d6/2 c6/2 b5/2 a5/2 g5/4 b5/4",          "g#5/4 b5/4 e6/4 d6/2 b5/2",
    };
    const std::vector<std::string> tuneB = {
        "c6/4 a5/4 f5/4 a5/4",
        "d6/4 b5/4 g5/4 b5/4",
        "e6/4 c6/2 a5/2 e6/2 c6/2 a5/4",
        "e6/2 f6/2 e6/2 d6/2 c6/2 b5/2 a5/4",
        "a5/2 c6/2 f6/4 e6/2 f6/2 a6/4",
        "g6/2 f6/2 d6/4 b5/2 d6/2 g6/4",
        "g#6/8 e6/4 b5/4",
        "g#5/2 b5/2 e6/2 g#6/2 b6/8",
    };
    const std::vector<std::string> tuneC = {
        "d6/8 f6/4 e6/4",      "c6/8 e6/4 a5/4",      "d6/4 f6/4 a6/4 g6/4", "e6/12 r/4",
        "f6/4 e6/4 c6/4 a5/4", "b5/4 d6/4 g6/4 f6/4", "e6/8 d6/4 b5/4",      "g#5/4 b5/4 d6/4 e6/4",
    };
    // A second answer over the opening chords, higher and calmer.
    const std::vector<std::string> tuneD = {
        "e6/4 d6/2 c6/2 b5/4 a5/4",      "a5/2 c6/2 f6/4 e6/4 c6/4",
        "d6/2 b5/2 g5/4 d6/4 b5/4",      "e6/8 g6/4 e6/4",
        "c6/2 e6/2 a6/4 g6/2 e6/2 c6/4", "f6/4 c6/4 a5/4 c6/4",
        "b5/2 d6/2 g6/4 f6/2 d6/2 b5/4", "g#5/2 b5/2 e6/2 g#6/2 e6/8",
    };
    Section drive;
    drive.kick = "x.....x.x.x.....";
    drive.snare = "....x.......x..x";
    drive.hat = "x.x.x.x.x.x.x.xo";
    drive.leadDuty = 0.25;
    drive.arpDuty = 0.25;
    Section edge = drive;
    edge.leadWave = Wave::Saw;
    edge.hat = "xxxxxxxxxxxxxxxo";
    Section doubled = drive;
    doubled.leadDuty = 0.5;
    doubled.harmony = true;
    doubled.arpeggio = false;
    Section bridge = drive;
    bridge.leadWave = Wave::Triangle;
    bridge.kick = "x.......x.......";
    bridge.snare = "........x.......";
    bridge.hat = "..x...x...x...x.";
    bridge.bass = BassLine::Roots;
    bridge.arpDuty = 0.125;
    // Keeps the drums of drive but drops the arpeggio and slows the bass to one root a beat, which
    // thins the sound without losing the beat.
    Section airy = drive;
    airy.leadDuty = 0.125;
    airy.arpeggio = false;
    airy.bass = BassLine::Roots;
    // chordsA returns under two tunes, tuneA and later tuneD. The last section ends on E, which
    // leads back to the Am that opens the loop.
    song.sections = {with(drive, chordsA, tuneA),   with(edge, chordsB, tuneB),
                     with(doubled, chordsA, tuneA), with(bridge, chordsC, tuneC),
                     with(airy, chordsA, tuneD),    with(edge, chordsB, tuneB),
                     with(doubled, chordsA, tuneD)};
    return song;
}

// Four sections of eight bars at 2 s a bar come to 64 s once round.
SongSpec resultSong() {
    SongSpec song;
    song.bpm = 120;
    const std::vector<std::string> chordsA = {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C"};
    const std::vector<std::string> chordsB = {"Bb", "C", "Am", "Dm", "Gm", "C", "F", "F"};
    const std::vector<std::string> tuneA = {
        "a5/4 c6/2 a5/2 f5/4 c6/4",        "d6/4 f6/2 d6/2 a5/8",
        "bb5/2 a5/2 g5/2 f5/2 d5/4 f5/4",  "e5/2 f5/2 g5/2 a5/2 c6/8",
        "a5/4 c6/2 a5/2 f6/4 e6/4",        "d6/2 e6/2 f6/2 e6/2 d6/4 a5/4",
        "bb5/4 d6/4 c6/2 bb5/2 a5/2 g5/2", "g5/4 a5/2 bb5/2 c6/8",
    };
    // Bar six climbs to c7, MIDI note 96, the highest note in the three songs.
    const std::vector<std::string> tuneB = {
        "d6/4 f6/4 d6/2 bb5/2 f5/4",
        "e6/4 g6/4 e6/2 c6/2 g5/4",
        "c6/4 e6/4 a6/8",
        "f6/2 e6/2 d6/2 c6/2 a5/8",
        "bb5/4 d6/4 g6/4 f6/4",
        "e6/4 g6/4 c7/4 bb6/4",
        "a6/8 f6/4 c6/4",
        "a5/4 c6/4 f6/8",
    };
    // What is not set here keeps Section's defaults: a square lead, an arpeggio and an octave
    // bass.
    Section easy;
    easy.kick = "x.......x.......";
    easy.snare = "....x.......x...";
    easy.hat = "..x...x...x...x.";
    Section soft = easy;
    soft.leadWave = Wave::Triangle;
    soft.kick = "x...............";
    // Sixteen dots silence the pattern, yet the section still ends on the snare roll, which
    // renderSection adds by itself.
    soft.snare = "................";
    soft.bass = BassLine::Roots;
    soft.harmony = true;
    // Starts from easy, not soft, so the snare, the pulse lead and the octave bass come back.
    Section lifted = easy;
    lifted.leadDuty = 0.25;
    lifted.harmony = true;
    lifted.arpDuty = 0.25;
    song.sections = {with(easy, chordsA, tuneA), with(easy, chordsB, tuneB),
                     with(soft, chordsA, tuneA), with(lifted, chordsB, tuneB)};
    return song;
}

}  // namespace synth
