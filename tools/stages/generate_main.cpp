// brevlin-stages OUTDIR: writes the three stage maps, their decor maps and the decor
// tileset, and prints each stage's pacing; exits 1 when the pacing shows a problem.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "decor_map.h"
#include "decor_tiles.h"
#include "landmark_tiles.h"
#include "pacing.h"
#include "stage_model.h"
#include "tmx_writer.h"

namespace {

using namespace stagegen;

// Sparse decor, the same on every run: a fixed linear congruential sequence per map.
std::vector<uint32_t> scatter(int rows, const std::string& theme, uint32_t seed, double density) {
    const std::vector<int>& tiles = themeTiles(theme);
    std::vector<uint32_t> gids(static_cast<size_t>(rows) * kMapColumns, 0);
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (uint32_t& g : gids) {
        if (static_cast<double>(next() % 10000) < density * 10000)
            g = static_cast<uint32_t>(tiles[next() % tiles.size()] + 1);
    }
    return gids;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::string tilesets = writeDecorTileset(dir);
    if (tilesets.empty()) tilesets = writeLandmarkTilesets(dir);
    if (std::string err = tilesets; !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    const Stage stages[] = {buildStage1(), buildStage2(), buildStage3()};
    int problems = 0;
    for (const Stage& s : stages) {
        const std::string n = std::to_string(s.number);
        const int rows = static_cast<int>(s.mapHeight / kTilePoints);
        const uint32_t seed = 7919u * static_cast<uint32_t>(s.number);
        std::string err = writeTmx(dir + "/stage_" + n + ".tmx", rows, kTilesetFile,
                                   {{"decor", scatter(rows, s.decorTheme, seed, 0.025)}}, &s);
        if (err.empty())
            err =
                writeTmx(dir + "/stage_" + n + "_bg.tmx", kDecorMapRows, landmarkTileset(s.number),
                         {{"landmarks", landmarkGids(s.number)}}, nullptr);
        if (!err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        for (double h : {568.0, 480.0}) {
            const PacingReport r = estimatePacing(s, h);
            std::fputs(describe(s, r).c_str(), stdout);
            problems += static_cast<int>(r.problems.size());
        }
    }
    // A ship that flies its pass twice, waits on a path nobody starts or, large, leaves at a
    // side makes a broken stage even when every file is well formed: refuse it (the maps stay
    // for a look).
    if (problems > 0) {
        std::fprintf(stderr, "%d pacing problem(s)\n", problems);
        return 1;
    }
    return 0;
}
