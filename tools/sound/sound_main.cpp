// brevlin-sound OUTDIR: renders the game's music and effects as WAV files, levelled,
// for the MP3 encoder.
#include <cstdio>
#include <functional>
#include <string>

#include "effects.h"
#include "music.h"
#include "songs.h"
#include "synth.h"

namespace {

using namespace synth;

struct Output {
    const char* name;
    std::function<Stereo()> render;
    bool music;
    double rmsDb;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // Music sits a little under the effects; the shot is the quietest of all.
    const Output outputs[] = {
        {"BGM_Title", [] { return renderSong(titleSong()); }, true, -18},
        {"BGM_InGame", [] { return renderSong(inGameSong()); }, true, -18},
        {"BGM_Result", [] { return renderSong(resultSong()); }, true, -18},
        {"SE_Enter", enterEffect, false, -16},
        {"SE_Clear", clearEffect, false, -16},
        {"SE_ExploL", explosionLarge, false, -15},
        {"SE_ExploM", explosionMedium, false, -15},
        {"SE_ExploS", explosionSmall, false, -16},
        {"SE_Shot", shotEffect, false, -24},
        {"SE_Warning", warningEffect, false, -16},
        {"SE_GameOver", gameOverEffect, false, -16},
    };
    constexpr double kPeakDb = -3;  // headroom for the MP3 encoder's overshoot
    for (const Output& o : outputs) {
        Stereo sound = o.render();
        if (!o.music) fadeEnds(sound, 0.002);
        level(sound, o.rmsDb, kPeakDb);
        const std::string path = dir + "/" + o.name + ".wav";
        if (std::string err = writeWav(path, sound, !o.music); !err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", o.name, static_cast<double>(sound.frames()) / kRate);
    }
    return 0;
}
