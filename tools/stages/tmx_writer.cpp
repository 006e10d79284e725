/*
 * Turns tile layers and an optional stage into a TMX document, built in memory with pugixml and
 * saved in one step at the end. Tile ids pass through encodeTiles and base64, while coordinates
 * and times pass through number. Stage positions are in points measured up from the bottom of the
 * map, so they are doubled to pixels and flipped to y growing downwards. Layer and object ids come
 * from two running counters whose final values go back into the map's header attributes.
 */
#include "tmx_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

namespace stagegen {

namespace {

constexpr double kPixelsPerPoint = 2;
constexpr int kTilePixels = 32;

// Formats with at most two decimals and no trailing zeros. A value such as -0.001 rounds to
// negative zero, which compares equal to 0 and is replaced so that "-0" is not written.
std::string number(double v) {
    const double rounded = std::round(v * 100) / 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", rounded == 0 ? 0.0 : rounded);
    // The text has a decimal point, which stops the zero stripping before the whole part: "100.00"
    // becomes "100." and then "100", while "12.50" becomes "12.5".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // One or two bytes may remain, and '=' pads the output to a multiple of four characters. A
    // single byte 77 gives indexes 19 and 16, so "TQ==".
    if (i + 1 == bytes.size()) {
        const uint32_t v = bytes[i] << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Tile data as Tiled writes it: little-endian 32-bit ids, zlib-compressed, base64.
std::string encodeTiles(const std::vector<uint32_t>& gids) {
    // Splitting by shifts gives the low byte first whatever the host's byte order: id 258 becomes
    // 2, 1, 0, 0.
    std::vector<unsigned char> raw;
    raw.reserve(gids.size() * 4);
    for (uint32_t g : gids)
        for (int b = 0; b < 4; ++b) raw.push_back(static_cast<unsigned char>(g >> (8 * b)));
    // size goes into compress2 as the buffer's capacity, the worst case from compressBound, and
    // comes out as the length used, so the resize below cuts off the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    return base64(packed);
}

// A null type leaves the attribute out.
void property(pugi::xml_node props, const char* name, const char* type, const std::string& v) {
    pugi::xml_node p = props.append_child("property");
    p.append_attribute("name") = name;
    if (type) p.append_attribute("type") = type;
    p.append_attribute("value") = v.c_str();
}

}  // namespace

std::string writeTmx(const std::string& path, int rows, const std::string& tilesetSource,
                     const std::vector<TileLayer>& layers, const Stage* stage) {
    const double mapHeightPx = rows * kTilePixels;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";

    pugi::xml_node map = doc.append_child("map");
    map.append_attribute("version") = "1.10";
    map.append_attribute("tiledversion") = "1.10.2";
    map.append_attribute("orientation") = "orthogonal";
    map.append_attribute("renderorder") = "right-down";
    map.append_attribute("width") = kMapColumns;
    map.append_attribute("height") = rows;
    map.append_attribute("tilewidth") = kTilePixels;
    map.append_attribute("tileheight") = kTilePixels;
    map.append_attribute("infinite") = 0;
    // Appended here to hold their place in the header; the values are set once all ids have been
    // handed out.
    pugi::xml_attribute nextLayer = map.append_attribute("nextlayerid");
    pugi::xml_attribute nextObject = map.append_attribute("nextobjectid");

    pugi::xml_node tileset = map.append_child("tileset");
    // With firstgid 1, tile n of the tileset has global id n + 1, which keeps 0 free for empty
    // cells.
    tileset.append_attribute("firstgid") = 1;
    tileset.append_attribute("source") = tilesetSource.c_str();

    // Tile layers and object groups share layerId, and objectId runs on across groups, so ids stay
    // unique in the whole map.
    int layerId = 1;
    int objectId = 1;
    for (const TileLayer& layer : layers) {
        pugi::xml_node l = map.append_child("layer");
        l.append_attribute("id") = layerId++;
        l.append_attribute("name") = layer.name.c_str();
        l.append_attribute("width") = kMapColumns;
        l.append_attribute("height") = rows;
        pugi::xml_node data = l.append_child("data");
        data.append_attribute("encoding") = "base64";
        data.append_attribute("compression") = "zlib";
        // The declared size comes from kMapColumns and rows, not from gids, so each layer must
        // supply exactly kMapColumns * rows ids.
        data.append_child(pugi::node_pcdata).set_value(encodeTiles(layer.gids).c_str());
    }

    if (stage) {
        // Group names count from 1 but the array from 0. A group without ships is still written,
        // as an empty object group.
        for (int g = 1; g <= 5; ++g) {
            pugi::xml_node group = map.append_child("objectgroup");
            group.append_attribute("id") = layerId++;
            group.append_attribute("name") = ("Group" + std::to_string(g)).c_str();
            for (const Ship& s : stage->groups[g - 1]) {
                const ShipSize size = shipSize(s.type, s.name);
                pugi::xml_node o = group.append_child("object");
                o.append_attribute("id") = objectId++;
                o.append_attribute("name") = std::to_string(s.name).c_str();
                o.append_attribute("type") = std::string(1, s.type).c_str();
                o.append_attribute("x") = number((s.cx - size.w / 2) * kPixelsPerPoint).c_str();
                // TMX places a rectangle by its top-left corner, so the ship's height is added
                // before the flip. With 15 rows the map is 480 px high, and a ship with bottom 100
                // and height 40 gets y = 480 - 280 = 200.
                o.append_attribute("y") =
                    number(mapHeightPx - (s.bottom + size.h) * kPixelsPerPoint).c_str();
                o.append_attribute("width") = number(size.w * kPixelsPerPoint).c_str();
                o.append_attribute("height") = number(size.h * kPixelsPerPoint).c_str();
                pugi::xml_node props = o.append_child("properties");
                // A zero gun type or move direction is left out, whereas movepoint is written for
                // every ship.
                if (s.gunType != 0) property(props, "guntype", "int", std::to_string(s.gunType));
                if (s.moveDirection != 0)
                    property(props, "movedirection", "float", number(s.moveDirection));
                property(props, "movepoint", "int", std::to_string(s.movePoint));
            }
        }
        for (size_t i = 0; i < stage->paths.size(); ++i) {
            const Path& p = stage->paths[i];
            pugi::xml_node group = map.append_child("objectgroup");
            group.append_attribute("id") = layerId++;
            group.append_attribute("name") = ("points" + std::to_string(i + 1)).c_str();
            pugi::xml_node props = group.append_child("properties");
            property(props, "delay", "float", number(p.delay));
            property(props, "duration", "float", number(p.duration));
            for (const Point& q : p.points) {
                pugi::xml_node o = group.append_child("object");
                o.append_attribute("id") = objectId++;
                o.append_attribute("x") = number(q.x * kPixelsPerPoint).c_str();
                // Points have no height, so only the flip applies: in a 480 px map, y 100 becomes
                // 280.
                o.append_attribute("y") = number(mapHeightPx - q.y * kPixelsPerPoint).c_str();
                // The empty child element marks the object as a point rather than a rectangle
                // without size.
                o.append_child("point");
            }
        }
    }
    // Both counters were incremented after each use, so they now hold the first free ids.
    nextLayer = layerId;
    nextObject = objectId;

    if (!doc.save_file(path.c_str(), " ", pugi::format_default, pugi::encoding_utf8))
        return path + ": cannot write";
    return {};
}

}  // namespace stagegen
