#include "decor_map.h"

#include <functional>

#include "landmark_tiles.h"
#include "stage_model.h"

namespace stagegen {

namespace {

constexpr int kBlocksAcross = kMapColumns / kLandmarkCells;
constexpr int kBlockRows = kDecorMapRows / kLandmarkCells;
constexpr int kZoneRows = 30;  // blocks: 960 points, about four seconds of scrolling

// A fixed linear congruential sequence, so the maps are the same on every run.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    bool chance(int percent) { return static_cast<int>(next() % 100) < percent; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

// One zone of the map, kBlocksAcross x kZoneRows landmark blocks from its top.
class Zone {
public:
    Zone(std::vector<uint32_t>& gids, int firstRow, Sequence& sequence)
        : random(sequence), gids_(gids), firstRow_(firstRow) {}

    // A landmark tile stands on the bottom-left cell of its block; `flips` turns it.
    void put(int bx, int by, Landmark tile, uint32_t flips = 0) {
        if (bx < 0 || bx >= kBlocksAcross || by < 0 || by >= kZoneRows) return;
        cell(bx, by) = (static_cast<uint32_t>(tile % kLandmarksPerStage) + 1) | flips;
    }
    bool taken(int bx, int by) { return cell(bx, by) != 0; }
    // Scattered tiles go only where nothing stands yet, each turned by one of `flipChoices`.
    void scatter(int percent, Landmark tile, int fromX = 0, int toX = kBlocksAcross,
                 uint32_t flipChoices = 0) {
        for (int by = 0; by < kZoneRows; ++by)
            for (int bx = fromX; bx < toX; ++bx)
                if (random.chance(percent) && !taken(bx, by)) put(bx, by, tile, flips(flipChoices));
    }
    // Any combination of the flip bits in `choices`.
    uint32_t flips(uint32_t choices) { return random.next() & choices; }
    Sequence& random;

private:
    uint32_t& cell(int bx, int by) {
        const int row = (firstRow_ + by) * kLandmarkCells + kLandmarkCells - 1;
        return gids_[static_cast<size_t>(row * kMapColumns + bx * kLandmarkCells)];
    }

    std::vector<uint32_t>& gids_;
    int firstRow_;
};

using ZonePainter = std::function<void(Zone&)>;

constexpr uint32_t kAnyTurn = kFlipHorizontal | kFlipVertical | kFlipDiagonal;

void fields(Zone& z) {
    const Landmark kinds[] = {kWheat, kGreenCrops, kPloughed};
    // Each field is two blocks a side: one quarter tile mirrored four ways, and turned as a
    // whole for some.
    for (int by = 0; by + 1 < kZoneRows; by += 2 + z.random.below(2)) {
        for (int bx = z.random.below(2); bx + 1 < kBlocksAcross; bx += 2 + z.random.below(2)) {
            if (!z.random.chance(75)) continue;
            const Landmark kind = kinds[z.random.below(3)];
            const uint32_t turn = z.flips(kFlipDiagonal);
            z.put(bx, by, kind, turn);
            z.put(bx + 1, by, kind, turn | kFlipHorizontal);
            z.put(bx, by + 1, kind, turn | kFlipVertical);
            z.put(bx + 1, by + 1, kind, turn | kFlipHorizontal | kFlipVertical);
        }
    }
}

void village(Zone& z) {
    z.scatter(12, kGrove);
    for (int by = 1; by < kZoneRows; by += 3) {
        for (int bx = 0; bx < kBlocksAcross; ++bx) {
            if (z.random.chance(40)) z.put(bx, by, z.random.chance(50) ? kRedHouse : kBlueHouse);
        }
    }
}

void riverCrossing(Zone& z) {
    z.scatter(18, kGrove);
    for (int by : {9, 20}) {
        const int bridgeAt = 2 + z.random.below(6);
        for (int bx = 0; bx < kBlocksAcross; ++bx) {
            if (bx == bridgeAt)
                z.put(bx, by, kBridge);
            else
                z.put(bx, by, kRiver, z.flips(kFlipHorizontal));
        }
    }
}

void forest(Zone& z) {
    z.scatter(60, kGrove, 0, 4);
    z.scatter(60, kGrove, 6, kBlocksAcross);
    z.scatter(15, kGrove, 4, 6);
}

void dunes(Zone& z) {
    for (int by = 2; by < kZoneRows; by += 4)
        for (int bx = 0; bx < kBlocksAcross; ++bx)
            if (z.random.chance(60))
                z.put(bx, by + z.random.below(2), kDune, z.flips(kFlipHorizontal));
    z.scatter(4, kRocks);
}

void oasis(Zone& z) {
    // The pond: one quarter tile mirrored into the four blocks around its middle.
    const int x = 1 + z.random.below(6);
    z.put(x, 10, kOasis);
    z.put(x + 1, 10, kOasis, kFlipHorizontal);
    z.put(x, 11, kOasis, kFlipVertical);
    z.put(x + 1, 11, kOasis, kFlipHorizontal | kFlipVertical);
    for (int bx = x - 1; bx <= x + 2; ++bx) {
        z.put(bx, 9, kPalm);
        z.put(bx, 12, kPalm);
    }
    for (int by : {10, 11}) {
        z.put(x - 1, by, kPalm);
        z.put(x + 2, by, kPalm);
    }
    z.scatter(6, kRocks);
    for (int by = 20; by < kZoneRows; by += 4)
        for (int bx = 0; bx < kBlocksAcross; ++bx)
            if (z.random.chance(50)) z.put(bx, by, kDune, z.flips(kFlipHorizontal));
}

// The walls of a ruined house with a doorway and a breach; the wall tile runs east to west
// and is turned to run north to south, the corner tile mirrored to each corner.
void ruins(Zone& z) {
    for (int start : {3, 16}) {
        const int x = z.random.below(5), w = 4, h = 7, right = x + w - 1, bottom = start + h;
        z.put(x, start, kRuinCorner);
        z.put(right, start, kRuinCorner, kFlipHorizontal);
        z.put(x, bottom, kRuinCorner, kFlipVertical);
        z.put(right, bottom, kRuinCorner, kFlipHorizontal | kFlipVertical);
        for (int bx = x + 1; bx < right; ++bx) {
            z.put(bx, start, kRuinWall);
            if (bx != x + 1) z.put(bx, bottom, kRuinWall, kFlipVertical);
        }
        for (int by = start + 1; by < bottom; ++by) {
            z.put(x, by, kRuinWall, kFlipDiagonal);
            if (by != start + 3) z.put(right, by, kRuinWall, kFlipDiagonal | kFlipHorizontal);
        }
        z.put(x + 6, start + 2, kRocks);
    }
    z.scatter(5, kRocks);
}

// A plateau along one side: its rim faces the open sand, and turned rims end it at the top
// and bottom of the zone.
void cliffs(Zone& z) {
    const bool left = z.random.chance(50);
    const int width = 2 + z.random.below(2);
    const auto column = [left](int i) { return left ? i : kBlocksAcross - 1 - i; };
    const uint32_t mirror = left ? 0u : kFlipHorizontal;
    for (int by = 0; by < kZoneRows; ++by) {
        const bool top = by == 0, bottom = by == kZoneRows - 1;
        for (int i = 0; i < width; ++i) {
            if (top)
                z.put(column(i), by, kPlateauRim, kFlipDiagonal | kFlipVertical);
            else if (bottom)
                z.put(column(i), by, kPlateauRim, kFlipDiagonal);
            else
                z.put(column(i), by, kPlateau);
        }
        if (!top && !bottom) z.put(column(width), by, kPlateauRim, mirror);
    }
    z.scatter(6, kRocks, left ? 4 : 0, left ? kBlocksAcross : 6);
}

// A ridge `length` blocks long climbing to the right from its lowest flank at (x, bottom),
// with a pointed end on either side.
void ridge(Zone& z, int x, int bottom, int length) {
    for (int i = 0; i < length; ++i) {
        z.put(x + i, bottom - 1 - i, kRidgeCrest);
        z.put(x + i, bottom - i, kRidgeFlank);
    }
    z.put(x - 1, bottom, kRidgeEndWest);
    z.put(x + length, bottom - length, kRidgeEndEast);
}

void ridges(Zone& z) {
    for (int start = 0; start < kZoneRows; start += 10) ridge(z, z.random.below(4), start + 7, 6);
    z.scatter(10, kPines, 0, kBlocksAcross, kFlipHorizontal);
}

void pineForest(Zone& z) {
    z.scatter(55, kPines, 0, 4, kFlipHorizontal);
    z.scatter(55, kPines, 6, kBlocksAcross, kFlipHorizontal);
    z.scatter(20, kPines, 4, 6, kFlipHorizontal);
}

// A lake with rounded corners: corner and shore tiles mirrored or turned to each side.
void frozenLake(Zone& z) {
    const int left = 1 + z.random.below(3), right = left + 5, top = 8, bottom = 19;
    for (int by = top; by <= bottom; ++by) {
        for (int bx = left; bx <= right; ++bx) {
            const bool west = bx == left, east = bx == right;
            const bool north = by == top, south = by == bottom;
            const uint32_t mirror = (east ? kFlipHorizontal : 0u) | (south ? kFlipVertical : 0u);
            if ((west || east) && (north || south))
                z.put(bx, by, kIceCorner, mirror);
            else if (north || south)
                z.put(bx, by, kIceShore, mirror);
            else if (west || east)
                z.put(bx, by, kIceShore, kFlipDiagonal | mirror);
            else
                z.put(bx, by, kIce, z.flips(kAnyTurn));
        }
    }
    z.scatter(8, kPines, 0, kBlocksAcross, kFlipHorizontal);
}

// Short rocky ridges standing out of the snow among scattered pines.
void crags(Zone& z) {
    for (int start = 1; start + 5 < kZoneRows; start += 7) {
        const int length = 2 + z.random.below(2);
        ridge(z, 1 + z.random.below(kBlocksAcross - length - 1), start + length, length);
    }
    z.scatter(12, kPines, 0, kBlocksAcross, kFlipHorizontal);
}

const std::vector<ZonePainter>& zonesOf(int stage) {
    static const std::vector<ZonePainter> grassland = {
        fields, village, riverCrossing, forest, fields, village, forest, riverCrossing, fields};
    static const std::vector<ZonePainter> desert = {dunes, oasis, ruins,  cliffs, dunes,
                                                    ruins, oasis, cliffs, dunes};
    static const std::vector<ZonePainter> mountain = {
        ridges, pineForest, frozenLake, crags, ridges, pineForest, crags, frozenLake, ridges};
    if (stage == 2) return desert;
    if (stage == 3) return mountain;
    return grassland;
}

}  // namespace

std::vector<uint32_t> landmarkGids(int stage) {
    std::vector<uint32_t> gids(static_cast<size_t>(kDecorMapRows) * kMapColumns, 0);
    Sequence random(104729u * static_cast<uint32_t>(stage));
    const std::vector<ZonePainter>& zones = zonesOf(stage);
    for (int first = 0, i = 0; first + kZoneRows <= kBlockRows; first += kZoneRows, ++i) {
        Zone zone(gids, first, random);
        zones[static_cast<size_t>(i) % zones.size()](zone);
    }
    return gids;
}

}  // namespace stagegen
