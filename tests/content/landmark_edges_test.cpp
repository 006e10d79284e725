// A landmark is a field, a lake or a ridge, not a square: where a decor map sets a landmark
// tile beside another or beside bare ground, its picture must not stop opaque at the tile's
// edge against nothing, or the player sees the grid. Each stage's map is read as the game
// reads it (flip bits included) and every seam between two placed tiles, or between a tile
// and an empty block, is checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/tmx.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStages = fs::path(BREVLIN_RESOURCES_DIR) / "stages";

constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kGidMask = ~(kFlipHorizontal | kFlipVertical | kFlipDiagonal);

// A pixel counts as solid from half cover and as bare ground below a tenth.
constexpr double kSolid = 0.5, kBare = 0.1;

// Seam pixels that end solid against bare ground, out of every seam pixel of placed tiles.
// Square-edged tiles left 12 to 26 % of them so; the redrawn ones leave under 1 % (the
// doorways in the ruins' walls and the plateau's corners).
constexpr double kMostCutShare = 0.02;

struct Tileset {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba{nullptr, SDL_FreeSurface};
    int side = 0, columns = 1;

    // The cover of pixel (x, y) of the tile as the map shows it, with its flips undone.
    double alpha(uint32_t gid, int x, int y) const {
        if (gid & kFlipVertical) y = side - 1 - y;
        if (gid & kFlipHorizontal) x = side - 1 - x;
        if (gid & kFlipDiagonal) std::swap(x, y);
        const int index = static_cast<int>((gid & kGidMask) - 1);
        const int px = (index % columns) * side + x, py = (index / columns) * side + y;
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + py * rgba->pitch;
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[px], rgba->format, &r, &g, &b, &a);
        return a / 255.0;
    }
};

class LandmarkEdges : public ::testing::TestWithParam<int> {};

TEST_P(LandmarkEdges, TilesDoNotEndSolidAgainstBareGround) {
    const int stage = GetParam();
    const std::string file = (kStages / ("stage_" + std::to_string(stage) + "_bg.tmx")).string();
    auto map = loom::loadTmx(file, 2.0f);
    ASSERT_TRUE(map) << map.error();
    ASSERT_EQ(map.value()->tilesets.size(), 1u) << file;
    ASSERT_EQ(map.value()->layers.size(), 1u) << file;
    const loom::TmxTileset& ts = map.value()->tilesets.front();
    const loom::TmxTileLayer& layer = map.value()->layers.front();

    Tileset tiles;
    tiles.side = ts.tileWidthPx;
    tiles.columns = ts.columns;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(ts.imagePath.c_str()),
                                                                    SDL_FreeSurface);
    ASSERT_TRUE(loaded) << ts.imagePath << ": " << IMG_GetError();
    tiles.rgba.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(tiles.rgba) << ts.imagePath << ": " << SDL_GetError();

    // A tile spans a block of cells and stands on the block's bottom-left cell.
    const int cells = ts.tileWidthPx / map.value()->tileWidthPx;
    ASSERT_GT(cells, 0) << file;
    const int across = layer.width / cells, down = layer.height / cells;
    std::map<std::pair<int, int>, uint32_t> blocks;
    for (int row = 0; row < layer.height; ++row)
        for (int col = 0; col < layer.width; ++col)
            if (uint32_t gid = layer.gids[static_cast<size_t>(row * layer.width + col)])
                blocks[{col / cells, row / cells}] = gid;
    ASSERT_FALSE(blocks.empty()) << file;

    // The map's own sides are the window's sides (and its top and bottom meet a copy of
    // it), so only the seams inside it count.
    const int last = tiles.side - 1;
    long seamPixels = 0, cutPixels = 0;
    for (const auto& [at, gid] : blocks) {
        const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& [dx, dy] : steps) {
            const int nx = at.first + dx, ny = at.second + dy;
            if (nx < 0 || nx >= across || ny < 0 || ny >= down) continue;
            const auto next = blocks.find({nx, ny});
            for (int k = 0; k < tiles.side; ++k) {
                const int x = dx > 0 ? last : dx < 0 ? 0 : k;
                const int y = dy > 0 ? last : dy < 0 ? 0 : k;
                const int nxPx = dx != 0 ? last - x : x, nyPx = dy != 0 ? last - y : y;
                ++seamPixels;
                const bool bare =
                    next == blocks.end() || tiles.alpha(next->second, nxPx, nyPx) < kBare;
                if (tiles.alpha(gid, x, y) >= kSolid && bare) ++cutPixels;
            }
        }
    }
    const double share = static_cast<double>(cutPixels) / static_cast<double>(seamPixels);
    std::printf("stage %d: %.2f %% of %ld seam pixels end solid against bare ground\n", stage,
                100 * share, seamPixels);
    EXPECT_LE(share, kMostCutShare) << file;
}

INSTANTIATE_TEST_SUITE_P(Stages, LandmarkEdges, ::testing::Values(1, 2, 3));

}  // namespace
