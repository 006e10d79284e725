/*
 * Loads a fixture map and checks what the parser makes of it: attributes, tilesets, tile ids, and
 * objects converted from pixels with a top-left origin to points with a bottom-left one. The
 * fixture tests share one loader at content scale 2, and a separate test repeats some values at
 * scale 1 to show where the scale enters. Broken maps are built as text around a small valid map,
 * so that each has one fault, and are parsed without a file of their own. Their error messages are
 * checked piece by piece, in order.
 */
#include "data/tmx.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace loom {
namespace {

// Must stay above kFixture: objects at namespace scope in one file are initialised from top to
// bottom, and kFixture is built from this one.
const std::string kMaps = std::string(DATA_FIXTURES_DIR) + "/maps";
const std::string kFixture = kMaps + "/stage_fixture.tmx";

// Gives null after a failed load, so each test asserts on the result first. Content scale 2 means
// that two pixels make one point.
std::shared_ptr<const TmxMap> loadFixture() {
    auto map = loadTmx(kFixture, 2.0f);
    EXPECT_TRUE(map.ok()) << map.error();
    return map.ok() ? map.value() : nullptr;
}

TEST(Tmx, MapAttributesTilesetsAndProperties) {
    auto map = loadFixture();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 6);
    EXPECT_EQ(map->tileWidthPx, 32);
    // 4 tiles × 32 px = 128 px and 6 × 32 = 192 px, each halved by the content scale.
    EXPECT_EQ(map->sizeInPoints(), Size(64, 96));
    EXPECT_EQ(map->properties.getString("area"), "grassland");
    EXPECT_EQ(map->properties.getFloat("speed"), 0.6f);

    ASSERT_EQ(map->tilesets.size(), 2u);
    const TmxTileset& external = map->tilesets[0];
    EXPECT_EQ(external.name, "ground");
    EXPECT_EQ(external.firstGid, 1u);
    // The TSX's picture is found beside the TSX, not beside the map.
    EXPECT_EQ(external.imagePath, kMaps + "/tiles/ground.png");
    EXPECT_EQ(external.spacingPx, 2);
    EXPECT_EQ(external.marginPx, 1);
    EXPECT_EQ(external.columns, 4);
    EXPECT_EQ(external.tileCount, 8);
    const TmxTileset& inlined = map->tilesets[1];
    EXPECT_EQ(inlined.name, "deco");
    // The external tileset holds ids 1 to 8, so 9 is the first id free for this one.
    EXPECT_EQ(inlined.firstGid, 9u);
    EXPECT_EQ(inlined.imagePath, kMaps + "/deco.png");
}

TEST(Tmx, EveryTileEncodingGivesTheSameTiles) {
    auto map = loadFixture();
    ASSERT_TRUE(map);
    // Six rows of four ids, top row first, where 0 is an empty cell. 0x80000003 is tile 3 with the
    // top bit set, which TMX uses for a horizontal flip; the parser has to leave that bit in the
    // id.
    const std::vector<uint32_t> expected = {1,           2, 3, 4, 0, 0, 9, 10, 5, 6, 7, 8,
                                            0x80000003u, 0, 0, 0, 0, 0, 0, 0,  8, 7, 6, 5};
    ASSERT_EQ(map->layers.size(), 4u);
    for (const char* name : {"csv", "base64", "zlib", "gzip"}) {
        SCOPED_TRACE(name);
        auto layer = std::find_if(map->layers.begin(), map->layers.end(),
                                  [&](const TmxTileLayer& l) { return l.name == name; });
        // Stops before the iterator is used if no layer has this name.
        ASSERT_NE(layer, map->layers.end());
        EXPECT_EQ(layer->width, 4);
        EXPECT_EQ(layer->height, 6);
        EXPECT_EQ(layer->gids, expected);
    }
    EXPECT_EQ(map->layers[0].properties.getBool("scroll"), true);
    EXPECT_FLOAT_EQ(map->layers[1].opacity, 0.5f);
    EXPECT_FALSE(map->layers[1].visible);
}

TEST(Tmx, ObjectsInPointsFromTheBottomLeftWithTheirProperties) {
    auto map = loadFixture();
    ASSERT_TRUE(map);
    const TmxObjectGroup* group = map->objectGroup("Group1");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->properties.getInt("wave"), 1);
    ASSERT_EQ(group->objects.size(), 3u);

    // Map height 6 × 32 = 192 px; y = (192 − y − height) / 2.
    const Properties& small = group->objects[0].values;
    // The object's values are read through the same typed getters as custom properties: its own
    // attributes and the custom ones land in one set.
    EXPECT_EQ(small.getInt("name"), 1);
    EXPECT_EQ(small.getString("type"), "s");
    EXPECT_EQ(small.getFloat("x"), 10.0f);
    // For an object 40 px from the top and 32 px high: (192 − 40 − 32) / 2 = 60.
    EXPECT_EQ(small.getFloat("y"), 60.0f);
    EXPECT_EQ(small.getFloat("width"), 32.0f);
    EXPECT_EQ(small.getFloat("height"), 16.0f);
    EXPECT_EQ(small.getInt("movepoint"), 2);
    EXPECT_EQ(small.getInt("guntype"), 3);
    EXPECT_EQ(small.getInt("id"), 1);

    // "class" is the newer spelling of "type"; the own attribute beats a custom "x".
    const Properties& boss = group->objects[1].values;
    EXPECT_EQ(boss.getInt("name"), 101);
    EXPECT_EQ(boss.getString("type"), "l");
    EXPECT_EQ(boss.getFloat("x"), 0.0f);
    EXPECT_EQ(boss.getFloat("y"), 91.0f);
    EXPECT_EQ(boss.getFloat("movedirection"), -0.5f);

    const Properties& point = group->objects[2].values;
    EXPECT_EQ(point.getFloat("x"), 25.0f);
    // The lower edge lies 100 px below the top of the map: (192 − 100) / 2 = 46.
    EXPECT_EQ(point.getFloat("y"), 46.0f);
    EXPECT_EQ(point.getFloat("width"), 0.0f);
    // An attribute that the object lacks is left out of the values, not stored as an empty string.
    EXPECT_FALSE(point.has("type"));

    // Object groups inside layer groups are found too.
    const TmxObjectGroup* path = map->objectGroup("points1");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->properties.getFloat("duration"), 4.5f);
    EXPECT_EQ(path->properties.getFloat("delay"), 1.5f);
    ASSERT_EQ(path->objects.size(), 2u);
    EXPECT_EQ(path->objects[0].values.getFloat("y"), 1.0f);
    EXPECT_EQ(path->objects[1].values.getFloat("x"), 15.0f);
    EXPECT_EQ(path->objects[1].values.getFloat("y"), 50.0f);
    // An unknown name gives null, which callers have to check, and not an empty group.
    EXPECT_EQ(map->objectGroup("Group9"), nullptr);
}

TEST(Tmx, ContentScaleDividesEveryCoordinate) {
    auto map = loadTmx(kFixture, 1.0f);
    ASSERT_TRUE(map.ok()) << map.error();
    const Properties& small = map.value()->objectGroup("Group1")->objects[0].values;
    // The same object as in the test above, where scale 2 gave 10 and 60; undivided, the values
    // are twice that.
    EXPECT_EQ(small.getFloat("x"), 20.0f);
    EXPECT_EQ(small.getFloat("y"), 120.0f);
    EXPECT_EQ(map.value()->sizeInPoints(), Size(128, 192));
}

const std::string kSize = "width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"";

// A map around one part; the rest is a valid 2 × 2 map with a 4-tile tileset.
std::string mapWith(const std::string& body, const std::string& attributes = kSize) {
    return "<map " + attributes +
           ">\n<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" "
           "tilecount=\"4\" columns=\"2\"><image source=\"t.png\"/></tileset>\n" +
           body + "\n</map>";
}

struct BrokenCase {
    const char* what;
    std::string text;
    std::vector<std::string> expected;  // fragments of the message, in order
};

TEST(Tmx, BrokenMapsNameTheFileThePlaceAndTheReason) {
    const std::string file = kMaps + "/broken.tmx";
    const std::string csvLayer =
        "<layer name=\"ground\" width=\"2\" height=\"2\">"
        "<data encoding=\"csv\">%</data></layer>";
    // The % marks the place of the tile data. It is replaced in a copy, so the template serves
    // every case.
    auto layerWith = [&](const std::string& data) {
        std::string text = csvLayer;
        return mapWith(text.replace(text.find('%'), 1, data));
    };
    // The fixed id 7 lets the cases expect "object 7" in the message, whatever attributes they
    // add.
    auto object = [](const std::string& attributes, const std::string& inner = "") {
        return mapWith("<objectgroup name=\"Group1\"><object id=\"7\" " + attributes + ">" + inner +
                       "</object></objectgroup>");
    };
    // Positions in messages count in two ways. The "x" in "1,2,x,4" is value 3, counted from one,
    // but id 77 at index 3 of a layer two wide is row 3 / 2 = 1, column 3 % 2 = 1, counted from
    // zero. The second tileset holds ids 3 to 6 and so meets "t", which holds 1 to 4. The huge map
    // has 65536 × 65536 = 2^32 tiles, a product that wraps to 0 in 32 bits, so the size has to be
    // refused before such a count is relied on.
    const BrokenCase cases[] = {
        {"not XML", "<map width=\"2\"", {file, "XML error at line 1"}},
        {"no map", "<plist/>", {file, "no <map> element"}},
        {"size missing", "<map tilewidth=\"8\" tileheight=\"8\"/>", {file, "map", "needs width"}},
        {"size garbage",
         mapWith("", "width=\"2x\" height=\"2\" tilewidth=\"8\" tileheight=\"8\""),
         {file, "map", "attribute \"width\": \"2x\" is not a whole number"}},
        {"isometric",
         mapWith("", "orientation=\"isometric\" " + kSize),
         {file, "map", "\"isometric\" is not supported"}},
        {"infinite",
         mapWith("", kSize + " infinite=\"1\""),
         {file, "map", "infinite maps are not supported"}},
        {"csv letters",
         layerWith("1,2,x,4"),
         {file, "layer \"ground\"", "value 3 is not a tile id"}},
        {"csv short",
         layerWith("1,2,3"),
         {file, "layer \"ground\"", "3 tiles where the layer has 4"}},
        {"csv long", layerWith("1,2,3,4,1"), {file, "layer \"ground\"", "more than 4 tiles"}},
        {"gid without tileset",
         layerWith("1,2,3,77"),
         {file, "layer \"ground\"", "row 1, column 1 has id 77, which no tileset has"}},
        {"base64 junk",
         mapWith("<layer name=\"ground\"><data encoding=\"base64\">AAA*</data></layer>"),
         {file, "layer \"ground\"", "base64: unexpected character"}},
        {"zlib corrupt",
         mapWith("<layer name=\"ground\"><data encoding=\"base64\" compression=\"zlib\">"
                 "AAAAAAAAAAAAAAAA</data></layer>"),
         {file, "layer \"ground\"", "corrupt compressed data"}},
        {"zlib cut short",
         mapWith("<layer name=\"ground\"><data encoding=\"base64\" compression=\"zlib\">"
                 "eJxjZGBgYAJiZiBmAQ==</data></layer>"),
         {file, "layer \"ground\"", "compressed data ends early"}},
        {"zlib too long",
         mapWith("<layer name=\"ground\"><data encoding=\"base64\" compression=\"zlib\">"
                 "eJxjZGBgYAJiZiBmAWJGND4AAWAAFQ==</data></layer>"),
         {file, "layer \"ground\"", "decompressed data longer than the layer"}},
        {"xml tile gid",
         mapWith("<layer name=\"ground\"><data><tile gid=\"-1\"/></data></layer>"),
         {file, "layer \"ground\"", "tile 1: \"-1\" is not a tile id"}},
        {"zstd",
         mapWith("<layer name=\"ground\"><data encoding=\"base64\" compression=\"zstd\">"
                 "AAAA</data></layer>"),
         {file, "layer \"ground\"", "compression \"zstd\" is not supported"}},
        {"no data", mapWith("<layer name=\"ground\"/>"), {file, "layer \"ground\"", "no <data>"}},
        {"object x",
         object("x=\"abc\""),
         {file, "object group \"Group1\": object 7", "attribute \"x\": \"abc\" is not a number"}},
        {"object negative size",
         object("width=\"-4\""),
         {file, "object group \"Group1\": object 7", "negative width"}},
        {"typed property",
         object("name=\"3\"",
                "<properties><property name=\"movepoint\" type=\"int\" "
                "value=\"two\"/></properties>"),
         {file, "object 7: property \"movepoint\"", "\"two\" is not an int"}},
        {"unnamed property",
         object("", "<properties><property value=\"1\"/></properties>"),
         {file, "object 7", "a property has no name"}},
        {"missing tsx",
         "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
         "<tileset firstgid=\"1\" source=\"tiles/missing.tsx\"/></map>",
         {file, "tileset (firstgid 1)", kMaps + "/tiles/missing.tsx", "file not found"}},
        {"broken tsx",
         "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
         "<tileset firstgid=\"1\" source=\"tiles/broken.tsx\"/></map>",
         {kMaps + "/tiles/broken.tsx", "tileset \"cliffs\"", "needs tilewidth and tileheight",
          "used by " + file}},
        {"overlapping tilesets",
         mapWith("<tileset firstgid=\"3\" name=\"u\" tilewidth=\"8\" tileheight=\"8\" "
                 "tilecount=\"4\" columns=\"2\"><image source=\"u.png\"/></tileset>"),
         {file, "tileset (firstgid 3)", "overlap tileset \"t\""}},
        {"huge map",
         "<map width=\"65536\" height=\"65536\" tilewidth=\"8\" tileheight=\"8\"/>",
         {file, "map", "65536x65536 tiles is too large"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The text comes from memory; the path only supplies the name for messages and the folder
        // in which tileset sources are looked up. That is why the broken .tsx case expects its own
        // path first and the map's only after "used by".
        auto map = parseTmx(c.text, file, 2.0f);
        ASSERT_FALSE(map.ok());
        size_t from = 0;
        for (const std::string& fragment : c.expected) {
            // Each search starts behind the fragment found before, which enforces the order. It
            // also keeps "map" from matching inside the folder name "maps" in the path at the
            // front of the message.
            const size_t at = map.error().find(fragment, from);
            EXPECT_NE(at, std::string::npos) << "\"" << fragment << "\" in: " << map.error();
            // After a miss the position stays where it was, so the remaining fragments are still
            // checked and reported.
            if (at != std::string::npos) from = at + fragment.size();
        }
    }
}

TEST(Tmx, MissingFileAndBadScaleFail) {
    auto missing = loadTmx(kMaps + "/nowhere.tmx", 2.0f);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), kMaps + "/nowhere.tmx: file not found");
    // A folder exists but cannot be read as a map, so it gets a message different from that of a
    // missing path.
    auto folder = loadTmx(kMaps, 2.0f);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error(), kMaps + ": not a file");
    // Coordinates are divided by the scale, so zero has to be refused even for a valid map.
    EXPECT_FALSE(loadTmx(kFixture, 0.0f).ok());
}

}  // namespace
}  // namespace loom
