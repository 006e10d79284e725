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

    // A landmark tile stands on the bottom-left cell of its block.
    void put(int bx, int by, Landmark tile) {
        if (bx < 0 || bx >= kBlocksAcross || by < 0 || by >= kZoneRows) return;
        const int row = (firstRow_ + by) * kLandmarkCells + kLandmarkCells - 1;
        gids_[static_cast<size_t>(row * kMapColumns + bx * kLandmarkCells)] =
            static_cast<uint32_t>(tile % kLandmarksPerStage) + 1;
    }
    void scatter(int percent, Landmark tile, int fromX = 0, int toX = kBlocksAcross) {
        for (int by = 0; by < kZoneRows; ++by)
            for (int bx = fromX; bx < toX; ++bx)
                if (random.chance(percent)) put(bx, by, tile);
    }
    void block(int bx, int by, int w, int h, Landmark tile) {
        for (int y = by; y < by + h; ++y)
            for (int x = bx; x < bx + w; ++x) put(x, y, tile);
    }

    Sequence& random;

private:
    std::vector<uint32_t>& gids_;
    int firstRow_;
};

using ZonePainter = std::function<void(Zone&)>;

void fields(Zone& z) {
    const Landmark kinds[] = {kWheat, kGreenCrops, kPloughed};
    for (int by = 0; by < kZoneRows; by += 5) {
        for (int bx = 0; bx < kBlocksAcross; bx += 3 + z.random.below(2)) {
            if (z.random.chance(70)) z.block(bx, by, 3, 4, kinds[z.random.below(3)]);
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
    for (int by : {9, 10, 20}) {
        const int bridgeAt = 2 + z.random.below(6);
        for (int bx = 0; bx < kBlocksAcross; ++bx) z.put(bx, by, bx == bridgeAt ? kBridge : kRiver);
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
            if (z.random.chance(75)) z.put(bx, by, kDune);
    z.scatter(4, kRocks);
}

void oasis(Zone& z) {
    const int x = 1 + z.random.below(5);
    z.block(x, 10, 3, 3, kOasis);
    for (int bx = x - 1; bx <= x + 3; ++bx) {
        z.put(bx, 9, kPalm);
        z.put(bx, 13, kPalm);
    }
    z.put(x - 1, 11, kPalm);
    z.put(x + 3, 11, kPalm);
    z.scatter(6, kRocks);
    for (int by = 20; by < kZoneRows; by += 4)
        for (int bx = 0; bx < kBlocksAcross; ++bx)
            if (z.random.chance(50)) z.put(bx, by, kDune);
}

void ruins(Zone& z) {
    for (int start : {3, 16}) {
        const int x = z.random.below(5), w = 4, h = 7;
        for (int bx = x; bx < x + w; ++bx) {
            z.put(bx, start, kRuinWall);
            if (bx != x + 1) z.put(bx, start + h, kRuinWall);
        }
        for (int by = start + 1; by < start + h; ++by) {
            z.put(x, by, kRuinWall);
            if (by != start + 3) z.put(x + w - 1, by, kRuinWall);
        }
        z.put(x + 6, start + 2, kRuinColumn);
        z.put(x + 7, start + 5, kRuinColumn);
    }
    z.scatter(5, kRocks);
}

void cliffs(Zone& z) {
    const bool left = z.random.chance(50);
    for (int by = 0; by < kZoneRows; ++by) {
        const int width = 2 + (by / 6) % 2;
        for (int i = 0; i < width; ++i) z.put(left ? i : kBlocksAcross - 1 - i, by, kCliff);
        z.put(left ? width : kBlocksAcross - 1 - width, by, kCanyon);
    }
    z.scatter(6, kRocks, left ? 4 : 0, left ? kBlocksAcross : 6);
}

void ridges(Zone& z) {
    for (int start = 0; start < kZoneRows; start += 10) {
        const int x = z.random.below(4);
        for (int i = 0; i < 6; ++i) {
            z.put(x + i, start + 6 - i, kRidge);
            z.put(x + i, start + 7 - i, kRockFace);
        }
    }
    z.scatter(8, kBoulder);
    z.scatter(10, kPines);
}

void pineForest(Zone& z) {
    z.scatter(55, kFirs, 0, 4);
    z.scatter(55, kFirs, 6, kBlocksAcross);
    z.scatter(20, kPines, 4, 6);
}

void frozenLake(Zone& z) {
    const int x = 1 + z.random.below(3);
    for (int by = 8; by < 20; ++by)
        for (int bx = x; bx < x + 6; ++bx) z.put(bx, by, z.random.chance(25) ? kCrackedIce : kIce);
    for (int bx = x - 1; bx <= x + 6; ++bx) {
        z.put(bx, 7, kSnowCrest);
        z.put(bx, 20, kSnowCrest);
    }
    z.scatter(8, kPines);
}

void crags(Zone& z) {
    z.scatter(14, kBoulder);
    z.scatter(14, kRockFace);
    for (int by = 3; by < kZoneRows; by += 6)
        for (int bx = 0; bx < kBlocksAcross; ++bx)
            if (z.random.chance(60)) z.put(bx, by, kSnowCrest);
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
