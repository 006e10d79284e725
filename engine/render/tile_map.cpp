/*
 * Turns a parsed tile map into lists of boxes and texture coordinates once, then draws them each
 * frame. create() and load() find and parse the file, and build() hands the map to setUp(), which
 * loads the tileset pictures and sorts the tiles into runs, one per visible layer and tileset.
 * Tileset index ties the map's tilesets, the textures and the runs together, so their order must
 * stay the same. draw() only transforms the stored boxes and leaves out those beyond the window.
 */
#include "render/tile_map.h"

#include <algorithm>
#include <utility>

#include "core/controller.h"
#include "data/search_paths.h"
#include "graphics/quad_builder.h"
#include "graphics/texture.h"
#include "platform/log.h"

namespace loom {

namespace {

constexpr const char* kTag = "tilemap";
// The top three bits of a stored tile number are flip flags, as in Tiled's format; the lower 29
// bits are the gid itself.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kGidMask = ~(kFlipHorizontal | kFlipVertical | kFlipDiagonal);

// Positions in the coordinate arrays that tileUvs() fills. draw() passes them to makeQuad() in
// this same order.
enum Corner { kBottomLeft = 0, kBottomRight = 1, kTopRight = 2, kTopLeft = 3 };

// Index of the tileset holding `gid`: the one with the largest first gid not above it.
int tilesetFor(const TmxMap& map, uint32_t gid) {
    // Scans the whole list, so the tilesets need not be sorted. With first gids 1 and 101, gid 150
    // finds the second; a gid below every first gid gives -1.
    int found = -1;
    for (size_t i = 0; i < map.tilesets.size(); ++i) {
        if (map.tilesets[i].firstGid <= gid &&
            (found < 0 || map.tilesets[i].firstGid > map.tilesets[found].firstGid)) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Texture coordinates for the tile at `index` within its tileset, counted row by row from the
// picture's top left. With 8 columns, index 10 is column 2, row 1; for 32-pixel tiles, margin 1
// and spacing 2, its corner is at pixel (1 + 2 * 34, 1 + 34) = (69, 35).
std::array<Vec2, 4> tileUvs(const TmxTileset& ts, const Texture& texture, uint32_t index,
                            uint32_t flags) {
    // At least one column, since the index is divided by this.
    const int columns = std::max(ts.columns, 1);
    const int col = static_cast<int>(index % static_cast<uint32_t>(columns));
    const int row = static_cast<int>(index / static_cast<uint32_t>(columns));
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    const float x0 = static_cast<float>(ts.marginPx + col * (ts.tileWidthPx + ts.spacingPx)) / tw;
    const float y0 = static_cast<float>(ts.marginPx + row * (ts.tileHeightPx + ts.spacingPx)) / th;
    const float x1 = x0 + static_cast<float>(ts.tileWidthPx) / tw;
    const float y1 = y0 + static_cast<float>(ts.tileHeightPx) / th;
    std::array<Vec2, 4> uv;
    // y0 is the tile's upper edge in the picture, so the bottom corners take the larger y1.
    uv[kBottomLeft] = {x0, y1};
    uv[kBottomRight] = {x1, y1};
    uv[kTopRight] = {x1, y0};
    uv[kTopLeft] = {x0, y0};
    // The diagonal flip (a transpose) comes first, then horizontal, then vertical.
    if (flags & kFlipDiagonal) std::swap(uv[kTopRight], uv[kBottomLeft]);
    // Flips exchange texture coordinates between corners; the tile's box stays where it is.
    if (flags & kFlipHorizontal) {
        std::swap(uv[kBottomLeft], uv[kBottomRight]);
        std::swap(uv[kTopLeft], uv[kTopRight]);
    }
    if (flags & kFlipVertical) {
        std::swap(uv[kBottomLeft], uv[kTopLeft]);
        std::swap(uv[kBottomRight], uv[kTopRight]);
    }
    return uv;
}

}  // namespace

TileMap* TileMap::create(const std::string& fileName) {
    Result<TileMap*> loaded = load(fileName);
    if (!loaded) {
        logLine(LogLevel::Error, kTag, "%s", loaded.error().c_str());
        return nullptr;
    }
    return loaded.value();
}

Result<TileMap*> TileMap::load(const std::string& fileName) {
    const std::string path = Controller::instance().getSearchPaths().fullPath(fileName);
    if (path.empty())
        return Result<TileMap*>::failure(fileName + ": map not found in the search paths");
    auto map = loadTmx(path, Controller::instance().getContentScaleFactor());
    if (!map) return Result<TileMap*>::failure(map.error());
    return build(std::move(map.value()));
}

Result<TileMap*> TileMap::build(std::shared_ptr<const TmxMap> map) {
    return buildPooled(new TileMap(), [&](TileMap& t) { return t.setUp(std::move(map)); });
}

Result<std::vector<RefPtr<Texture>>> TileMap::loadTilesetPictures(const TmxMap& map) {
    std::vector<RefPtr<Texture>> pictures;
    for (const TmxTileset& ts : map.tilesets) {
        if (ts.imagePath.empty()) {
            // An empty entry keeps this list in step with map.tilesets, which setUp() indexes with
            // the same number.
            pictures.emplace_back();
            continue;
        }
        auto texture = Texture::load(ts.imagePath);
        if (!texture) {
            return Result<std::vector<RefPtr<Texture>>>::failure(
                map.path + ": tileset \"" + ts.name + "\": " + texture.error());
        }
        pictures.push_back(texture.value());
    }
    return pictures;
}

TileMap::~TileMap() = default;

Result<void> TileMap::setUp(std::shared_ptr<const TmxMap> map) {
    if (!map || !Node::init()) return Result<void>::failure("cannot build the map node");
    // The pictures are loaded before any member is set, so a failure leaves map_ and the runs
    // untouched. It must also precede the move of `map` below.
    auto pictures = loadTilesetPictures(*map);
    if (!pictures) return Result<void>::failure(pictures.error());
    map_ = std::move(map);
    setContentSize(map_->sizeInPoints());
    tilesetTextures_ = std::move(pictures.value());

    const float scale = map_->contentScale;
    const float cellW = static_cast<float>(map_->tileWidthPx) / scale;
    const float cellH = static_cast<float>(map_->tileHeightPx) / scale;
    runs_.clear();
    for (const TmxTileLayer& layer : map_->layers) {
        // The width test also protects the division and remainder by layer.width below.
        if (!layer.visible || layer.width <= 0) continue;
        const size_t firstRun = runs_.size();
        for (size_t i = 0; i < map_->tilesets.size(); ++i) {
            // Adds a run for each tileset, even if it stays empty, so that firstRun + set finds
            // the right one. With 3 tilesets, the second visible layer starts at run 3 and its
            // tileset 1 is run 4.
            runs_.push_back(TileRun{i, layer.opacity, {}, {}});
        }
        for (size_t cell = 0; cell < layer.gids.size(); ++cell) {
            const uint32_t gid = layer.gids[cell] & kGidMask;
            // Zero marks an empty cell; the flags are masked off first so that they cannot hide
            // it.
            if (gid == 0) continue;
            const int set = tilesetFor(*map_, gid);
            if (set < 0 || !tilesetTextures_[static_cast<size_t>(set)]) continue;
            const TmxTileset& ts = map_->tilesets[static_cast<size_t>(set)];
            const int col = static_cast<int>(cell % static_cast<size_t>(layer.width));
            const int rowFromTop = static_cast<int>(cell / static_cast<size_t>(layer.width));
            // Tiles larger than the map's cell stand on the cell's bottom-left corner.
            TileRun& run = runs_[firstRun + static_cast<size_t>(set)];
            // Cells are listed from the top row down while node space runs upwards, so the row is
            // turned over: in a layer 10 rows high, row 0 lands at 9 * cellH.
            run.boxes.emplace_back(static_cast<float>(col) * cellW,
                                   static_cast<float>(layer.height - 1 - rowFromTop) * cellH,
                                   static_cast<float>(ts.tileWidthPx) / scale,
                                   static_cast<float>(ts.tileHeightPx) / scale);
            // The gid without flags selects the picture part, and the raw cell value supplies the
            // flip flags.
            run.uvs.push_back(tileUvs(ts, *tilesetTextures_[static_cast<size_t>(set)],
                                      gid - ts.firstGid, layer.gids[cell]));
        }
    }
    // Left until the layers are done, because removing runs while a layer is being filled would
    // shift the indices counted from firstRun. The remaining runs keep their order, which is the
    // drawing order.
    std::erase_if(runs_, [](const TileRun& run) { return run.boxes.empty(); });
    return {};
}

void TileMap::draw(Renderer& renderer, const Transform& world) {
    if (getDisplayedOpacity() == 0) return;
    const Color4B base = displayedColor4B(*this);
    const Size window = Controller::instance().getWinSize();
    for (const TileRun& run : runs_) {
        Texture* texture = tilesetTextures_[run.tileset].get();
        Color4B color = base;
        // Layer opacity scales the node's alpha, and adding 0.5 rounds it: 255 at opacity 0.5
        // becomes 128.
        color.a = static_cast<uint8_t>(static_cast<float>(base.a) * run.opacity + 0.5f);
        for (size_t i = 0; i < run.boxes.size(); ++i) {
            Vec2 uv[4] = {run.uvs[i][0], run.uvs[i][1], run.uvs[i][2], run.uvs[i][3]};
            const Quad q = makeQuad(world, run.boxes[i], uv, color);
            // Stage maps are many screens tall: leave out what is off the window.
            float minX = q.pos[0].x, maxX = q.pos[0].x, minY = q.pos[0].y, maxY = q.pos[0].y;
            // Takes the bounds over all four corners, since a rotated or mirrored world transform
            // can make any of them the outermost.
            for (const Vec2& p : q.pos) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            if (maxX < 0 || maxY < 0 || minX > window.width || minY > window.height) continue;
            renderer.drawQuad(texture, q);
        }
    }
}

}  // namespace loom
