#include "songs.h"

namespace synth {

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

SongSpec titleSong() {
    SongSpec s;
    s.bpm = 150;
    const std::vector<std::string> chordsA = {"C", "G", "Am", "F", "C", "G", "F", "G"};
    const std::vector<std::string> chordsB = {"Am", "F", "C", "G", "Am", "F", "G", "G7"};
    const std::vector<std::string> chordsC = {"C", "G", "Am", "F", "F", "G", "C", "C"};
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
    append(s.chords, chordsA);
    append(s.chords, chordsB);
    append(s.chords, chordsC);
    append(s.melody, tuneA);
    append(s.melody, tuneB);
    append(s.melody, tuneC);
    s.kick = "x.......x.x.....";
    s.snare = "....x.......x...";
    s.hat = "..x...x...x...xo";
    s.leadDuty = 0.5;
    return s;
}

SongSpec inGameSong() {
    SongSpec s;
    s.bpm = 165;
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
    append(s.chords, chordsA);
    append(s.chords, chordsB);
    append(s.chords, chordsC);
    append(s.chords, chordsA);
    append(s.melody, tuneA);
    append(s.melody, tuneB);
    append(s.melody, tuneC);
    append(s.melody, tuneA);
    s.kick = "x.....x.x.x.....";
    s.snare = "....x.......x..x";
    s.hat = "x.x.x.x.x.x.x.xo";
    s.leadDuty = 0.25;
    s.arpDuty = 0.25;
    return s;
}

SongSpec resultSong() {
    SongSpec s;
    s.bpm = 120;
    const std::vector<std::string> chordsA = {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C"};
    const std::vector<std::string> chordsB = {"Bb", "C", "Am", "Dm", "Gm", "C", "F", "F"};
    const std::vector<std::string> tuneA = {
        "a5/4 c6/2 a5/2 f5/4 c6/4",        "d6/4 f6/2 d6/2 a5/8",
        "bb5/2 a5/2 g5/2 f5/2 d5/4 f5/4",  "e5/2 f5/2 g5/2 a5/2 c6/8",
        "a5/4 c6/2 a5/2 f6/4 e6/4",        "d6/2 e6/2 f6/2 e6/2 d6/4 a5/4",
        "bb5/4 d6/4 c6/2 bb5/2 a5/2 g5/2", "g5/4 a5/2 bb5/2 c6/8",
    };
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
    append(s.chords, chordsA);
    append(s.chords, chordsB);
    append(s.melody, tuneA);
    append(s.melody, tuneB);
    s.kick = "x.......x.......";
    s.snare = "....x.......x...";
    s.hat = "..x...x...x...x.";
    s.leadDuty = 0.5;
    s.bassOctave = 2;
    return s;
}

}  // namespace synth
