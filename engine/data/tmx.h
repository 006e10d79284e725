#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"
#include "data/properties.h"

namespace loom {

// An orthogonal tiled map as read from a TMX file (with external TSX tilesets).
// Coordinates are in POINTS (pixels ÷ content scale) with the origin at the map's
// bottom-left corner, y up.
struct TmxTileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string imagePath;  // full path, resolved against the TMX/TSX folder
    int tileWidthPx = 0;
    int tileHeightPx = 0;
    int spacingPx = 0;
    int marginPx = 0;
    int columns = 0;
    int tileCount = 0;
};

struct TmxTileLayer {
    std::string name;
    int width = 0;   // tiles
    int height = 0;  // tiles
    float opacity = 1.0f;
    bool visible = true;
    // Global tile ids row by row from the TOP row, as in the file; 0 is empty.
    // The top three bits are the flip flags.
    std::vector<uint32_t> gids;
    Properties properties;
};

struct TmxObject {
    // The object's own attributes (name, type, x, y, width, height — x/y already
    // converted: "x" the left edge, "y" the bottom edge, in points) and its custom
    // properties, in one map.
    Properties values;
};

struct TmxObjectGroup {
    std::string name;
    Properties properties;
    std::vector<TmxObject> objects;
};

struct TmxMap {
    std::string path;
    int width = 0;   // tiles
    int height = 0;  // tiles
    int tileWidthPx = 0;
    int tileHeightPx = 0;
    float contentScale = 2.0f;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxTileLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;
    Properties properties;

    Size sizeInPoints() const;
    const TmxObjectGroup* objectGroup(const std::string& name) const;
};

// Reads a TMX file. Every malformed part fails with the file, the place and the reason.
Result<std::shared_ptr<const TmxMap>> loadTmx(const std::string& path, float contentScale);
// Same, from text in memory; `path` names the source in messages and resolves tilesets.
Result<std::shared_ptr<const TmxMap>> parseTmx(const std::string& text, const std::string& path,
                                               float contentScale);

}  // namespace loom
