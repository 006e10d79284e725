#pragma once

#include "music.h"

namespace synth {

SongSpec titleSong();   // bright, C major, 150 BPM
SongSpec inGameSong();  // driving, A minor, 165 BPM
SongSpec resultSong();  // cheerful and relaxed, F major, 120 BPM

}  // namespace synth
