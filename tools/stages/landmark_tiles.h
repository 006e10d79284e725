#pragma once

#include <cstdint>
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
    kRuinWall,    // runs east to west; turned for the other way
    kRuinCorner,  // a north-west corner; mirrored for the others
    kPlateau,
    kPlateauRim,  // the plateau's eastern edge; mirrored for a western one
    kRocks,
    kRidgeCrest,    // a ridge climbs to the right: each crest one block right of and above
    kRidgeFlank,    // the last, with its flank below it
    kRidgeEndWest,  // left of the lowest flank
    kRidgeEndEast,  // right of the highest crest
    kPines,
    kIce,
    kIceShore,   // a lake's northern shore; turned for the others
    kIceCorner,  // its north-west corner; mirrored for the others
};

// Flip bits of a map cell, as the map format keeps them in a global id's top bits.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;  // a transpose, applied before the others

// Draws the tiles and writes the three tilesets into `dir`; returns an empty string or the
// reason.
std::string writeLandmarkTilesets(const std::string& dir);

}  // namespace stagegen
