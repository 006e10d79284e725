#pragma once

#include <string>

namespace stagegen {

// The landmarks' tilesets, one per stage so a stage loads only its own: "landmarks_N.tsx" and
// "landmarks_N.png", 64 px tiles (32 points, two map cells a side) that the decor maps lay out
// into fields, villages, oases and ridges.
constexpr int kLandmarkCells = 2;      // map cells a landmark tile spans each way
constexpr int kLandmarksPerStage = 8;  // tiles in each stage's tileset, in the order below

std::string landmarkTileset(int stage);  // the file name

// The landmarks of all stages; stage N's tileset holds the Nth run of kLandmarksPerStage, so a
// landmark's tile index there is its value modulo kLandmarksPerStage.
enum Landmark {
    kWheat,
    kGreenCrops,
    kPloughed,
    kRedHouse,
    kBlueHouse,
    kGrove,
    kRiver,
    kBridge,
    kDune,
    kOasis,
    kPalm,
    kRuinWall,
    kRuinColumn,
    kCliff,
    kCanyon,
    kRocks,
    kRidge,
    kRockFace,
    kPines,
    kIce,
    kCrackedIce,
    kSnowCrest,
    kBoulder,
    kFirs,
};

// Draws the tiles and writes the three tilesets into `dir`; returns an empty string or the
// reason.
std::string writeLandmarkTilesets(const std::string& dir);

}  // namespace stagegen
