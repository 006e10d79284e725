#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/node.h"
#include "data/tmx.h"
#include "graphics/texture.h"

namespace loom {

// Draws a tiled map's tile layers; content size is the map's size in points,
// anchor (0, 0). The object groups are read through getMap().
class TileMap : public Node {
public:
    // Finds the file through the search paths; null (and an error log) on failure.
    static TileMap* create(const std::string& fileName);
    // The same with the loader's message for callers that report it.
    static Result<TileMap*> load(const std::string& fileName);
    // A map whose tileset picture cannot be read is refused, as a sprite sheet whose
    // picture cannot be read is: drawn without those tiles it would be another map.
    static Result<TileMap*> build(std::shared_ptr<const TmxMap> map);

    // Decodes each tileset's picture, in the map's order (none for a tileset without one);
    // fails with the map, the tileset and the reason at the first that cannot be read.
    static Result<std::vector<RefPtr<Texture>>> loadTilesetPictures(const TmxMap& map);

    const TmxMap& getMap() const { return *map_; }

    void draw(Renderer& renderer, const Transform& world) override;

protected:
    TileMap() = default;
    ~TileMap() override;

private:
    Result<void> setUp(std::shared_ptr<const TmxMap> map);

    // The tiles of one layer that come from one tileset, ready to transform.
    struct TileRun {
        size_t tileset = 0;
        float opacity = 1.0f;
        std::vector<Rect> boxes;
        std::vector<std::array<Vec2, 4>> uvs;
    };

    std::shared_ptr<const TmxMap> map_;
    std::vector<RefPtr<Texture>> tilesetTextures_;
    std::vector<TileRun> runs_;  // layer order, then tileset order
};

}  // namespace loom
