/*
 * Turns the text of a Tiled map into a read-only TmxMap, refusing anything it cannot represent
 * with one message that says where the trouble is. loadTmx fetches the text and hands it to
 * parseTmx, which runs a TmxReader over it; the reader fills one TmxMap and gives it away at the
 * end. Order matters inside: the map's size comes first because layers default to it and objects
 * are flipped against it, and tile ids are checked last, when tilesets and layers are both known.
 * Failures travel as a false return up the call chain, while the message waits in an XmlReader or,
 * for an external tileset, in the TmxReader.
 */
#include "data/tmx.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <pugixml.hpp>

#include "base/float_text.h"
#include "data/file_text.h"
#include "data/tmx_tile_data.h"
#include "data/xml_error.h"

namespace loom {

namespace fs = std::filesystem;

namespace {

// Far above any stage of ours, low enough that a hostile header cannot make the
// loader allocate gigabytes.
constexpr int64_t kMaxTiles = 1 << 20;
// Bounds tile sides, spacing and margin alike, so the pitch sums in readTilesetBody stay small: at
// most 16384 + 16384 = 32768.
constexpr int kMaxTileSidePx = 1 << 14;
// Bounds the recursion of readLayers. The map itself is depth 0, so 16 nested groups are read and
// a 17th fails.
constexpr int kMaxGroupDepth = 16;
// The top three bits of a stored id are TMX flip flags, not part of the id. What remains is 29
// bits, which is why 0x1FFFFFFF is the upper limit for ids below.
constexpr uint32_t kGidFlagMask = 0xE0000000u;

std::string inQuotes(std::string_view text) {
    return std::string("\"").append(text) + "\"";
}

// Reads one XML file (the map or an external tileset). Collects the first failure as
// "<file>: <place>: <reason>"; every read returns false once something failed.
class XmlReader {
public:
    explicit XmlReader(std::string file) : file_(std::move(file)) {}

    bool fail(const std::string& place, const std::string& reason) {
        if (error_.empty()) error_ = file_ + ": " + (place.empty() ? "" : place + ": ") + reason;
        return false;
    }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    // load_buffer copies the text, so doc does not depend on it afterwards. Nodes and the strings
    // they return do point into doc, which has to outlive them.
    bool parse(const std::string& text, pugi::xml_document& doc) {
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (parsed) return true;
        return fail("", describeXmlError(text, parsed));
    }

    // Whole-number attribute; `fallback` when absent, a failure when malformed or out of range.
    bool intAttr(pugi::xml_node node, const char* name, const std::string& place, int fallback,
                 int low, int high, int& out) {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            // The fallback skips the low..high test. An attribute that must be present therefore
            // needs its own check first, as readMap does for width: its fallback 0 would otherwise
            // get through despite the lower bound of 1.
            out = fallback;
            return true;
        }
        std::string_view text = attribute.value();
        int value = 0;
        auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the end is compared too:
        // "12px" yields 12 but is refused. Leading spaces and a plus sign are refused as well, and
        // a number too large for int is reported here, not as out of range.
        if (error != std::errc() || stop != text.data() + text.size() || text.empty()) {
            return fail(place, "attribute " + inQuotes(name) + ": " + inQuotes(text) +
                                   " is not a whole number");
        }
        if (value < low || value > high) {
            return fail(place, "attribute " + inQuotes(name) + ": " + std::to_string(value) +
                                   " is outside " + std::to_string(low) + ".." +
                                   std::to_string(high));
        }
        out = value;
        return true;
    }

    // Checks only that the text is a number. Limits are up to the caller, as with opacity in
    // readTileLayer and the object sizes in readObject.
    bool floatAttr(pugi::xml_node node, const char* name, const std::string& place, float fallback,
                   float& out) {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            out = fallback;
            return true;
        }
        if (!parseFloat(attribute.value(), out)) {
            return fail(place, "attribute " + inQuotes(name) + ": " + inQuotes(attribute.value()) +
                                   " is not a number");
        }
        return true;
    }

    // The custom properties under `owner`'s <properties>, merged into `out`.
    bool properties(pugi::xml_node owner, const std::string& place, Properties& out) {
        // An owner without <properties> gives a null node with no children, so the loop does not
        // run and the read succeeds.
        for (pugi::xml_node property : owner.child("properties").children("property")) {
            pugi::xml_attribute name = property.attribute("name");
            if (!name || std::string_view(name.value()).empty()) {
                return fail(place, "a property has no name");
            }
            const std::string where = place + ": property " + inQuotes(name.value());
            std::string_view type = property.attribute("type").value();
            if (type == "class") continue;  // nested members; nothing of ours uses them
            pugi::xml_attribute valueAttr = property.attribute("value");
            // A value may stand in the attribute or, as Tiled writes multi-line strings, as the
            // element's text. An attribute that is present but empty counts as the value and does
            // not fall through to the text.
            std::string value = valueAttr ? valueAttr.value() : property.child_value();
            if (!typed(type, value, where)) return false;
            out.set(name.value(), std::move(value));
        }
        return true;
    }

private:
    // Tests the value with the getters of Properties itself, so a declared int or float that
    // getInt or getFloat could not return fails at load. The value is still stored as text. Types
    // not named here, and a missing type, pass unchecked.
    bool typed(std::string_view type, const std::string& value, const std::string& where) {
        Properties probe;
        probe.set("v", value);
        if (type == "int" && !probe.getInt("v"))
            return fail(where, inQuotes(value) + " is not an int");
        if (type == "float" && !probe.getFloat("v")) {
            return fail(where, inQuotes(value) + " is not a float");
        }
        // Only the two exact words pass; "1" or "True" is refused.
        if (type == "bool" && value != "true" && value != "false") {
            return fail(where, inQuotes(value) + " is not true or false");
        }
        return true;
    }

    std::string file_;
    // Empty until something fails; fail() relies on that to keep the first message.
    std::string error_;
};

// Reads one map and is then spent, since read() moves the result out. The steps append to map_ as
// they go; after a failure the half-filled map is dropped with the reader.
class TmxReader {
public:
    TmxReader(const std::string& path, float contentScale) : xml_(path), scale_(contentScale) {
        map_.path = path;
        map_.contentScale = contentScale;
        // Relative tileset and image paths written in the map start from the map's own folder, not
        // the working directory.
        folder_ = fs::path(path).parent_path();
    }

    Result<std::shared_ptr<const TmxMap>> read(const std::string& text) {
        using R = Result<std::shared_ptr<const TmxMap>>;
        // Written as !(scale > 0) so that NaN fails too, as comparisons with it are false. The
        // scale is a divisor in readObject and sizeInPoints, so it has to be settled before either
        // runs.
        if (!(scale_ > 0.0f) || !std::isfinite(scale_)) {
            return R::failure(map_.path + ": content scale " + formatFloat(scale_) +
                              " is not positive");
        }
        pugi::xml_document doc;
        // The chain stops at the first false. checkGids needs the complete list of tilesets and
        // all layers, so it can only come last.
        if (!xml_.parse(text, doc) || !readMap(doc.child("map")) || !checkGids()) {
            return R::failure(error());
        }
        return std::shared_ptr<const TmxMap>(std::make_shared<TmxMap>(std::move(map_)));
    }

private:
    // An external tileset is read by its own XmlReader, so its failure leaves xml_ without a
    // message; tsxError_ then holds the only one.
    const std::string& error() const { return tsxError_.empty() ? xml_.error() : tsxError_; }

    bool readMap(pugi::xml_node node) {
        if (!node) return xml_.fail("", "no <map> element");
        std::string_view orientation = node.attribute("orientation").value();
        // A map that gives no orientation is taken as orthogonal.
        if (!orientation.empty() && orientation != "orthogonal") {
            return xml_.fail("map", "orientation " + inQuotes(orientation) + " is not supported");
        }
        int infinite = 0;
        if (!xml_.intAttr(node, "infinite", "map", 0, 0, 1, infinite)) return false;
        if (infinite) return xml_.fail("map", "infinite maps are not supported");
        // Presence is tested apart from range because intAttr accepts a missing attribute and
        // would leave the size at 0.
        if (!node.attribute("width") || !node.attribute("height") || !node.attribute("tilewidth") ||
            !node.attribute("tileheight")) {
            return xml_.fail("map", "needs width, height, tilewidth and tileheight");
        }
        if (!xml_.intAttr(node, "width", "map", 0, 1, 1 << 16, map_.width) ||
            !xml_.intAttr(node, "height", "map", 0, 1, 1 << 16, map_.height) ||
            !xml_.intAttr(node, "tilewidth", "map", 0, 1, kMaxTileSidePx, map_.tileWidthPx) ||
            !xml_.intAttr(node, "tileheight", "map", 0, 1, kMaxTileSidePx, map_.tileHeightPx)) {
            return false;
        }
        // Each side may reach 65536, and 65536 x 65536 does not fit an int, hence the 64-bit
        // product. A map of 1024 x 1024 is exactly at the limit and passes.
        if (int64_t{map_.width} * map_.height > kMaxTiles) {
            return xml_.fail("map", std::to_string(map_.width) + "x" + std::to_string(map_.height) +
                                        " tiles is too large");
        }
        if (!xml_.properties(node, "map", map_.properties)) return false;
        // Tilesets are gathered from the whole map before any layer is read, wherever they stand
        // in the file.
        for (pugi::xml_node tileset : node.children("tileset")) {
            if (!readTileset(tileset)) return false;
        }
        return readLayers(node, 0);
    }

    // Layers, object groups and layer groups, in file order (groups are flattened).
    bool readLayers(pugi::xml_node parent, int depth) {
        if (depth > kMaxGroupDepth) return xml_.fail("group", "layer groups nested too deep");
        // Elements of other kinds leave ok true and are passed over. Tile layers and object groups
        // go to separate lists, so each list keeps file order but the order between the two kinds
        // is not recorded.
        for (pugi::xml_node child : parent.children()) {
            std::string_view kind = child.name();
            bool ok = true;
            if (kind == "layer") ok = readTileLayer(child);
            if (kind == "objectgroup") ok = readObjectGroup(child);
            if (kind == "group") ok = readLayers(child, depth + 1);
            if (!ok) return false;
        }
        return true;
    }

    // The first id belongs to the map's element even when the rest is in a TSX file, because each
    // map numbers its tilesets itself. It is set before the body is read, which needs it for its
    // last check.
    bool readTileset(pugi::xml_node node) {
        TmxTileset tileset;
        int firstGid = 0;
        if (!node.attribute("firstgid")) return xml_.fail("tileset", "no firstgid");
        if (!xml_.intAttr(node, "firstgid", "tileset", 1, 1, 0x1FFFFFFF, firstGid)) return false;
        tileset.firstGid = static_cast<uint32_t>(firstGid);
        const std::string place = "tileset (firstgid " + std::to_string(firstGid) + ")";

        std::string_view source = node.attribute("source").value();
        // With no source the tileset is written inside the map, so failures go to xml_ and image
        // paths start from the map's folder. An external one reports under its own name and
        // resolves images from the TSX file's folder.
        if (source.empty()) {
            if (!readTilesetBody(xml_, node, folder_, place, tileset)) return false;
        } else {
            const std::string tsxPath = (folder_ / source).lexically_normal().string();
            Result<std::string> text = readFileText(tsxPath);
            if (!text) return xml_.fail(place, text.error());
            if (!readExternalTileset(tsxPath, text.value(), tileset)) return false;
        }
        // Compares half-open ranges. A tileset with first id 1 and 100 tiles owns 1..100: a second
        // one starting at 101 passes, while one starting at 100 fails because 100 < 101 and 1 is
        // below its end. Testing each newcomer against the earlier ones covers all pairs.
        for (const TmxTileset& other : map_.tilesets) {
            if (tileset.firstGid < other.firstGid + static_cast<uint32_t>(other.tileCount) &&
                other.firstGid < tileset.firstGid + static_cast<uint32_t>(tileset.tileCount)) {
                return xml_.fail(place, "its tile ids overlap tileset " + inQuotes(other.name));
            }
        }
        map_.tilesets.push_back(std::move(tileset));
        return true;
    }

    // A TSX file's failures name the TSX first, and the map that uses it.
    bool readExternalTileset(const std::string& tsxPath, const std::string& text,
                             TmxTileset& tileset) {
        // A separate reader, so that messages start with the TSX path. Its error is copied out
        // below because the reader ends with this method.
        XmlReader tsx(tsxPath);
        pugi::xml_document doc;
        bool ok = tsx.parse(text, doc);
        pugi::xml_node root = doc.child("tileset");
        if (ok && !root) ok = tsx.fail("", "no <tileset> element");
        if (ok)
            ok = readTilesetBody(tsx, root, fs::path(tsxPath).parent_path(), "tileset", tileset);
        if (!ok) tsxError_ = tsx.error() + " (used by " + map_.path + ")";
        return ok;
    }

    // Shared by embedded and external tilesets, which is why the reader, folder and place are
    // passed in. The caller must have set tileset.firstGid.
    static bool readTilesetBody(XmlReader& xml, pugi::xml_node node, const fs::path& folder,
                                const std::string& place, TmxTileset& tileset) {
        tileset.name = node.attribute("name").value();
        const std::string where =
            tileset.name.empty() ? place : place + " " + inQuotes(tileset.name);
        if (!node.attribute("tilewidth") || !node.attribute("tileheight")) {
            return xml.fail(where, "needs tilewidth and tileheight");
        }
        if (!xml.intAttr(node, "tilewidth", where, 0, 1, kMaxTileSidePx, tileset.tileWidthPx) ||
            !xml.intAttr(node, "tileheight", where, 0, 1, kMaxTileSidePx, tileset.tileHeightPx) ||
            !xml.intAttr(node, "spacing", where, 0, 0, kMaxTileSidePx, tileset.spacingPx) ||
            !xml.intAttr(node, "margin", where, 0, 0, kMaxTileSidePx, tileset.marginPx)) {
            return false;
        }
        pugi::xml_node image = node.child("image");
        // A missing <image> gives a null node and so an empty source. That also turns away
        // tilesets that keep a separate image for each tile.
        std::string_view source = image.attribute("source").value();
        if (source.empty()) return xml.fail(where, "no <image source=...> (only image tilesets)");
        // Normalised as text without touching the disk: folder "maps" and source "../art/a.png"
        // become "art/a.png".
        tileset.imagePath = (folder / source).lexically_normal().string();

        // Tiled writes columns and tilecount; older files leave them to the image size.
        int imageWidth = 0, imageHeight = 0;
        if (!xml.intAttr(image, "width", where + ": image", 0, 0, 1 << 16, imageWidth) ||
            !xml.intAttr(image, "height", where + ": image", 0, 0, 1 << 16, imageHeight)) {
            return false;
        }
        // The pitch is the step from one tile to the next. A tile side is at least 1, so the
        // divisions below cannot be by zero.
        const int pitchX = tileset.tileWidthPx + tileset.spacingPx;
        const int pitchY = tileset.tileHeightPx + tileset.spacingPx;
        // The last tile has no spacing after it, so one spacing is added before dividing. For
        // width 102, tile 32, spacing 2 and margin 1 this is (102 - 2 + 2) / 34 = 3; without the
        // added 2 it would be 100 / 34 = 2. The max covers margins wider than the image.
        const int fitX =
            std::max(0, (imageWidth - 2 * tileset.marginPx + tileset.spacingPx) / pitchX);
        const int fitY =
            std::max(0, (imageHeight - 2 * tileset.marginPx + tileset.spacingPx) / pitchY);
        // Width 0 stands for "not given", so fitX would be a meaningless default for columns.
        if (!node.attribute("columns") && imageWidth == 0) {
            return xml.fail(where, "no columns and no image width");
        }
        if (!xml.intAttr(node, "columns", where, fitX, 0, 1 << 16, tileset.columns) ||
            !xml.intAttr(node, "tilecount", where, fitX * fitY, 0, 1 << 24, tileset.tileCount)) {
            return false;
        }
        // The image height matters only for deriving the count, so a file that states tilecount
        // may leave it out.
        if (!node.attribute("tilecount") && imageHeight == 0) {
            return xml.fail(where, "no tilecount and no image height");
        }
        if (tileset.tileCount > 0 && tileset.columns == 0) {
            return xml.fail(where, "has tiles but 0 columns");
        }
        // Added in 64 bits so the sum itself cannot wrap. Ids thus stay clear of the flag bits,
        // and the 32-bit sums of firstGid and tileCount in readTileset and hasTile rest on this
        // limit.
        if (int64_t{tileset.firstGid} + tileset.tileCount > int64_t{0x1FFFFFFF}) {
            return xml.fail(where, "tile ids run past the largest id");
        }
        return true;
    }

    bool readTileLayer(pugi::xml_node node) {
        TmxTileLayer layer;
        layer.name = node.attribute("name").value();
        const std::string place = "layer " + inQuotes(layer.name);
        int visible = 1;
        // A layer without its own size takes the map's, which readMap has already checked.
        if (!xml_.intAttr(node, "width", place, map_.width, 1, 1 << 16, layer.width) ||
            !xml_.intAttr(node, "height", place, map_.height, 1, 1 << 16, layer.height) ||
            !xml_.floatAttr(node, "opacity", place, 1.0f, layer.opacity) ||
            !xml_.intAttr(node, "visible", place, 1, 0, 1, visible)) {
            return false;
        }
        layer.visible = visible != 0;
        if (layer.opacity < 0.0f || layer.opacity > 1.0f) {
            return xml_.fail(place, "opacity " + formatFloat(layer.opacity) + " is outside 0..1");
        }
        const int64_t count = int64_t{layer.width} * layer.height;
        // The layer's size is its own attribute, so the map's limit is applied again, before count
        // is used to read any tiles.
        if (count > kMaxTiles) return xml_.fail(place, "too many tiles");
        if (!xml_.properties(node, place, layer.properties)) return false;

        pugi::xml_node data = node.child("data");
        if (!data) return xml_.fail(place, "no <data>");
        if (data.child("chunk"))
            return xml_.fail(place, "chunked (infinite) data is not supported");
        std::string_view encoding = data.attribute("encoding").value();
        std::string why;
        if (encoding.empty()) {
            // Tile-per-element data of old files: <tile gid="..."/>.
            for (pugi::xml_node tile : data.children("tile")) {
                // Tested before adding, so a file with too many elements is refused without the
                // list growing past count.
                if (static_cast<int64_t>(layer.gids.size()) == count) {
                    return xml_.fail(place, "more than " + std::to_string(count) + " tiles");
                }
                // A <tile> without a gid is an empty cell, the same as gid 0.
                std::string_view text = tile.attribute("gid").as_string("0");
                uint32_t gid = 0;
                // Parsed as unsigned 32-bit because flag bits may be set: 2147483649 is tile 1
                // with the top bit on. The flags stay in layer.gids, so a reader of the list has
                // to mask them to get the id.
                auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), gid);
                if (error != std::errc() || stop != text.data() + text.size()) {
                    return xml_.fail(place, "tile " + std::to_string(layer.gids.size() + 1) + ": " +
                                                inQuotes(text) + " is not a tile id");
                }
                layer.gids.push_back(gid);
            }
            if (static_cast<int64_t>(layer.gids.size()) != count) {
                return xml_.fail(place, std::to_string(layer.gids.size()) +
                                            " tiles where the layer has " + std::to_string(count));
            }
        } else if (!decodeTileData(data.child_value(), encoding,
                                   data.attribute("compression").value(),
                                   static_cast<size_t>(count), layer.gids, why)) {
            return xml_.fail(place, why);
        }
        map_.layers.push_back(std::move(layer));
        return true;
    }

    bool readObjectGroup(pugi::xml_node node) {
        TmxObjectGroup group;
        group.name = node.attribute("name").value();
        const std::string place = "object group " + inQuotes(group.name);
        if (!xml_.properties(node, place, group.properties)) return false;
        int index = 0;
        for (pugi::xml_node object : node.children("object")) {
            // Counts from 1 and serves only to name objects without an id in messages, as "#3".
            ++index;
            TmxObject read;
            if (!readObject(object, place, index, read)) return false;
            group.objects.push_back(std::move(read));
        }
        map_.objectGroups.push_back(std::move(group));
        return true;
    }

    bool readObject(pugi::xml_node node, const std::string& groupPlace, int index,
                    TmxObject& object) {
        pugi::xml_attribute id = node.attribute("id");
        // Uses the id as written, before it is checked, so a malformed id still shows which object
        // is meant.
        const std::string place =
            groupPlace + ": object " + (id ? std::string(id.value()) : "#" + std::to_string(index));
        if (node.attribute("template"))
            return xml_.fail(place, "object templates are not supported");

        float x = 0, y = 0, width = 0, height = 0;
        int idValue = 0;
        // idValue only proves that the id is a whole number from 0 up; what gets stored below is
        // the attribute's text.
        if (!xml_.intAttr(node, "id", place, 0, 0, INT32_MAX, idValue) ||
            !xml_.floatAttr(node, "x", place, 0.0f, x) ||
            !xml_.floatAttr(node, "y", place, 0.0f, y) ||
            !xml_.floatAttr(node, "width", place, 0.0f, width) ||
            !xml_.floatAttr(node, "height", place, 0.0f, height)) {
            return false;
        }
        if (width < 0 || height < 0) return xml_.fail(place, "negative width or height");
        // A point has no extent, so any size given with it is dropped and the flip below uses its
        // y alone.
        if (node.child("point")) width = height = 0;

        // Custom properties first: the object's own attributes win a clash of names.
        Properties& values = object.values;
        if (!xml_.properties(node, place, values)) return false;
        if (id) values.set("id", id.value());
        if (pugi::xml_attribute name = node.attribute("name")) values.set("name", name.value());
        pugi::xml_attribute type = node.attribute("type");
        // An object's type may be written as "type" or "class"; both end up under "type". If both
        // are present "type" wins, even when empty.
        if (!type) type = node.attribute("class");
        if (type) values.set("type", type.value());

        // Tiled's y grows downwards from the map's top. A tile object (gid) is placed by
        // its bottom-left corner already; any other object by its top-left corner.
        const float mapHeightPx =
            static_cast<float>(map_.height) * static_cast<float>(map_.tileHeightPx);
        const bool tileObject = node.attribute("gid");
        if (tileObject) values.set("gid", node.attribute("gid").value());
        // On a map 20 tiles of 32 px high (640 px) at scale 2, an object with y 100 and height 40
        // has its bottom at 140 and is stored with y (640 - 140) / 2 = 250. A tile object with the
        // same numbers gives (640 - 100) / 2 = 270.
        const float bottomPx = tileObject ? y : y + height;
        values.set("x", formatFloat(x / scale_));
        values.set("y", formatFloat((mapHeightPx - bottomPx) / scale_));
        values.set("width", formatFloat(width / scale_));
        values.set("height", formatFloat(height / scale_));
        return true;
    }

    // Every tile must come from a tileset, or the map would draw holes or garbage.
    bool checkGids() {
        for (const TmxTileLayer& layer : map_.layers) {
            for (size_t i = 0; i < layer.gids.size(); ++i) {
                // The flags are cleared only in this copy; the layer keeps them. Id 0 is an empty
                // cell and needs no tileset.
                const uint32_t gid = layer.gids[i] & ~kGidFlagMask;
                if (gid == 0 || hasTile(gid)) continue;
                // Cells run row by row, so index 25 in a layer 10 wide is row 2, column 5, both
                // counted from 0. The width is at least 1 by the checks in readTileLayer and
                // readMap.
                const size_t row = i / static_cast<size_t>(layer.width);
                const size_t column = i % static_cast<size_t>(layer.width);
                return xml_.fail("layer " + inQuotes(layer.name),
                                 "tile at row " + std::to_string(row) + ", column " +
                                     std::to_string(column) + " has id " + std::to_string(gid) +
                                     ", which no tileset has");
            }
        }
        return true;
    }

    // The end of the range is exclusive. Since readTileset refuses overlaps, at most one tileset
    // can match, and the order of the search does not matter.
    bool hasTile(uint32_t gid) const {
        for (const TmxTileset& tileset : map_.tilesets) {
            if (gid >= tileset.firstGid &&
                gid < tileset.firstGid + static_cast<uint32_t>(tileset.tileCount)) {
                return true;
            }
        }
        return false;
    }

    XmlReader xml_;
    // Set only when an external tileset fails, and complete as it stands: it already names the TSX
    // file and the map.
    std::string tsxError_;
    float scale_;
    fs::path folder_;
    TmxMap map_;
};

}  // namespace

// Divides pixels by the scale: 40 tiles of 32 px at scale 2 are 640 points wide. Objects are
// stored in the same unit, so the two can be compared directly.
Size TmxMap::sizeInPoints() const {
    return Size(static_cast<float>(width) * static_cast<float>(tileWidthPx) / contentScale,
                static_cast<float>(height) * static_cast<float>(tileHeightPx) / contentScale);
}

// Gives the first group of that name in file order, so a later duplicate is not reachable this
// way. The pointer leads into this map's own list and lasts only as long as the map; it is null
// when no group matches.
const TmxObjectGroup* TmxMap::objectGroup(const std::string& name) const {
    for (const TmxObjectGroup& group : objectGroups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

// A file that cannot be read fails with readFileText's message unchanged.
Result<std::shared_ptr<const TmxMap>> loadTmx(const std::string& path, float contentScale) {
    Result<std::string> text = readFileText(path);
    if (!text) return Result<std::shared_ptr<const TmxMap>>::failure(text.error());
    return parseTmx(text.value(), path, contentScale);
}

// The path is not opened here. It names the map in messages and anchors relative paths, so it
// matters even for text already in memory, and external tilesets are still read from disk.
Result<std::shared_ptr<const TmxMap>> parseTmx(const std::string& text, const std::string& path,
                                               float contentScale) {
    return TmxReader(path, contentScale).read(text);
}

}  // namespace loom
