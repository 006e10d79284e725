// brevlin-sound OUTDIR: renders the game's music and effects as WAV files, levelled,
// for the MP3 encoder.
#include <cstdio>
#include <functional>
#include <string>

#include "effects.h"
#include "loudness.h"
#include "mastering.h"
#include "music.h"
#include "songs.h"
#include "synth.h"

namespace {

using namespace synth;

struct Effect {
    const char* name;
    std::function<Stereo()> render;
    double rmsDb;
    double ceilingDb;
};

// The game plays music and effects at full volume and adds them up, so the levels here are
// the mix: the music's peaks plus the loudest effects that meet in play stay under full scale.
constexpr double kMusicLufs = -16;
constexpr double kMusicCeilingDb = -9;

// Limiting takes a little loudness off the peaks, so a few rounds settle the level. The
// high-pass goes first, as it reshapes the waves and so their peaks; the limiter's gain riding
// on an uneven wave brings a little offset back, which the last step takes out.
void masterMusic(Stereo& song) {
    removeDc(song, true);
    for (int round = 0; round < 4; ++round) {
        gain(song, kMusicLufs - levels::integratedLoudness(song.left, song.right, kRate));
        limit(song, kMusicCeilingDb, true);
    }
    centre(song, true);
}

void masterEffect(Stereo& sound, const Effect& effect) {
    removeDc(sound, false);
    fadeEnds(sound, 0.002);
    for (int round = 0; round < 4; ++round) {
        level(sound, effect.rmsDb, 0);
        limit(sound, effect.ceilingDb, false);
    }
    centre(sound, false);
}

bool write(const std::string& dir, const char* name, const Stereo& sound, bool mono) {
    const std::string path = dir + "/" + name + ".wav";
    if (std::string err = writeWav(path, sound, mono); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return false;
    }
    std::printf("%s: %.2f s\n", name, static_cast<double>(sound.frames()) / kRate);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, std::function<SongSpec()>> songs[] = {
        {"BGM_Title", titleSong}, {"BGM_InGame", inGameSong}, {"BGM_Result", resultSong}};
    for (const auto& [name, compose] : songs) {
        Stereo song = renderSong(compose());
        masterMusic(song);
        if (!write(dir, name, song, false)) return 1;
    }
    // RMS and peak ceiling in dBFS. Small explosions come in bursts of half a dozen, so theirs
    // is the lowest ceiling; the shot plays ten times a second for minutes and sits far under
    // the music.
    const Effect effects[] = {
        {"SE_Enter", enterEffect, -19.5, -10},     {"SE_Clear", clearEffect, -20, -10},
        {"SE_ExploL", explosionLarge, -19, -10},   {"SE_ExploM", explosionMedium, -20, -11},
        {"SE_ExploS", explosionSmall, -19.5, -14}, {"SE_Shot", shotEffect, -34, -24},
        {"SE_Warning", warningEffect, -20, -10},   {"SE_GameOver", gameOverEffect, -20, -10},
    };
    for (const Effect& e : effects) {
        Stereo sound = e.render();
        masterEffect(sound, e);
        if (!write(dir, e.name, sound, true)) return 1;
    }
    return 0;
}
