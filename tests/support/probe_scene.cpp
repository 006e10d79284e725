/*
 * Builds a small scene from generated pictures, together with a list of points and the colours
 * expected there, so that a renderer's output can be checked. writeFixtures() must have filled the
 * folder before buildScene() loads from it. The same colour constants paint the pictures and fill
 * the list from probes(), and near() compares a pixel with its expected colour. Positions are in
 * points with y going up, and they suit a 320 × 568 window at content scale 2.
 */
#include "probe_scene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/controller.h"
#include "core/scene.h"
#include "graphics/frame_cache.h"
#include "render/bar_gauge.h"
#include "render/color_rect.h"
#include "render/sprite.h"
#include "render/text_label.h"
#include "render/tile_map.h"

namespace probe {

namespace {

// Fixtures and expected values share these, so changing a colour here changes both sides together.
// They are kept far apart so that a wrong part cannot pass for the right one within a small
// tolerance.
constexpr loom::Color4B kBackground{40, 40, 40, 255};
constexpr loom::Color4B kGreen{0, 200, 0, 255};
constexpr loom::Color4B kBlue{0, 0, 200, 255};
constexpr loom::Color4B kYellow{255, 220, 0, 255};
constexpr loom::Color4B kRed{200, 30, 30, 255};
constexpr loom::Color4B kMagenta{220, 0, 220, 255};
constexpr loom::Color4B kCyan{0, 210, 210, 255};
constexpr loom::Color4B kWhite{255, 255, 255, 255};
constexpr loom::Color4B kOutline{255, 0, 0, 255};

// SDL_FillRect overwrites pixels without blending, so alpha is stored just as given.
void fill(SDL_Surface* s, int x, int y, int w, int h, loom::Color4B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// Takes over the surface and frees it; the caller must not use it again. A failed write ends the
// process, as nothing could be checked without the picture.
void savePng(SDL_Surface* s, const std::string& path) {
    if (IMG_SavePNG(s, path.c_str()) != 0) std::abort();
    SDL_FreeSurface(s);
}

// Starts fully transparent, so areas that are not painted later do not show. The caller owns the
// surface until savePng() takes it.
SDL_Surface* blank(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    fill(s, 0, 0, w, h, {0, 0, 0, 0});
    return s;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// "plain.png": an 80 × 40 px picture, left half green, right half blue.
// "turned.png": the same picture stored turned 90° clockwise, so its region is
// 40 px wide and 80 high with the green half on top.
// "bar.png": 200 × 20 px of yellow.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>frame</key><string>{{0,0},{80,40}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{80,40}}</string>
    <key>sourceSize</key><string>{80,40}</string></dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{80,0},{80,40}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{80,40}}</string>
    <key>sourceSize</key><string>{80,40}</string></dict>
  <key>bar.png</key><dict>
    <key>frame</key><string>{{0,90},{200,20}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{200,20}}</string>
    <key>sourceSize</key><string>{200,20}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>size</key><string>{256,128}</string>
  <key>textureFileName</key><string>probe_sheet.png</string></dict>
</dict></plist>
)";

// Two 32 px tiles: 1 magenta, 2 cyan; the map's top row is 1 2, its bottom row 2 1.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="2" height="2"
     tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="probe" tilewidth="32" tileheight="32" tilecount="2" columns="2">
  <image source="probe_tiles.png" width="64" height="32"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="2">
  <data encoding="csv">1,2,
2,1</data>
 </layer>
</map>
)";

}  // namespace

void writeFixtures(const std::string& dir) {
    std::filesystem::create_directories(dir);
    SDL_Surface* sheet = blank(256, 128);
    fill(sheet, 0, 0, 40, 40, kGreen);
    fill(sheet, 40, 0, 40, 40, kBlue);
    // The turned picture takes x 80 to 120 and y 0 to 80 here, although the sheet lists its size
    // as 80 × 40, the size before turning.
    fill(sheet, 80, 0, 40, 40, kGreen);
    fill(sheet, 80, 40, 40, 40, kBlue);
    // Starts at y = 90, below the turned picture that ends at 80, so the two regions do not touch.
    fill(sheet, 0, 90, 200, 20, kYellow);
    savePng(sheet, dir + "/probe_sheet.png");
    writeText(dir + "/probe_sheet.plist", kSheet);

    SDL_Surface* tiles = blank(64, 32);
    fill(tiles, 0, 0, 32, 32, kMagenta);
    fill(tiles, 32, 0, 32, 32, kCyan);
    savePng(tiles, dir + "/probe_tiles.png");
    writeText(dir + "/probe_map.tmx", kMap);
}

// Returns null when the sheet, one of the three sprites, the label or the map cannot be made. The
// frames must be in the cache before any sprite is asked for by name, so the sheet is loaded
// first.
loom::Scene* buildScene(const std::string& dir, const std::string& fontPath) {
    loom::Controller& controller = loom::Controller::instance();
    if (!controller.getFrameCache().addSheet(dir + "/probe_sheet.plist")) return nullptr;

    loom::Scene* scene = loom::Scene::create();
    const loom::Size win = controller.getWinSize();
    // Order -1 puts it behind the other children, which are added with the default order.
    scene->addChild(loom::ColorRect::create(kBackground, win.width, win.height), -1);

    loom::ColorRect* rect = loom::ColorRect::create(kRed, 60, 40);
    // A rectangle is placed by its lower left corner: this one covers x 20 to 80 and y 20 to 60,
    // with its probe at the centre, (50, 40).
    rect->setPosition(20, 20);
    scene->addChild(rect);
    // Alpha 128 over the grey 40 gives 255 × 128/255 + 40 × 127/255, about 148, the value the
    // probe expects.
    loom::ColorRect* veil = loom::ColorRect::create({255, 255, 255, 128}, 40, 20);
    veil->setPosition(240, 20);
    scene->addChild(veil);

    loom::Sprite* plain = loom::Sprite::createWithSpriteFrameName("plain.png");
    loom::Sprite* turned = loom::Sprite::createWithSpriteFrameName("turned.png");
    loom::Sprite* spun = loom::Sprite::createWithSpriteFrameName("plain.png");
    if (!plain || !turned || !spun) return nullptr;
    // Sprites are placed by their centre. 80 × 40 px is 40 × 20 points, so this one spans x 80 to
    // 120, and the probes at 90 and 110 fall in the middle of each half.
    plain->setPosition(100, 100);
    turned->setPosition(200, 100);
    spun->setPosition(270, 150);
    // Once turned it spans y 130 to 170, so the probes at 160 and 140 lie in the upper and lower
    // halves.
    spun->setRotation(90);  // clockwise: the green left half goes to the top
    scene->addChild(plain);
    scene->addChild(turned);
    scene->addChild(spun);

    loom::BarGauge* bar =
        loom::BarGauge::create(loom::Sprite::createWithSpriteFrameName("bar.png"));
    // The bar is 100 points wide, from x 110 to 210. Half of it ends at 160, so 130 is yellow and
    // 190 shows the background.
    bar->setPercentage(50);
    bar->setPosition(160, 200);
    scene->addChild(bar);

    // U+2588 is the full block, a glyph that fills its cell, so the label's centre shows the text
    // colour and not a gap or the outline.
    loom::TextLabel* label = loom::TextLabel::create("\u2588", fontPath, 40);
    if (!label) return nullptr;
    label->setTextColor(kWhite);
    label->enableOutline(kOutline, 3);
    label->setPosition(160, 400);
    label->setTag(1);
    scene->addChild(label);

    loom::TileMap* map = loom::TileMap::create(dir + "/probe_map.tmx");
    if (!map) return nullptr;
    // The lower left corner of the map. A 32 px tile is 16 points, so the columns have their
    // centres at x 28 and 44 and the rows at y 308 and 324.
    map->setPosition(20, 300);
    scene->addChild(map);
    return scene;
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<Probe>& probes() {
    static const std::vector<Probe> kProbes = {
        {"background", {10, 550}, kBackground},
        {"colour rectangle", {50, 40}, kRed},
        {"half-opaque white over the background", {260, 30}, {148, 148, 148, 255}},
        {"sprite, left half", {90, 100}, kGreen},
        {"sprite, right half", {110, 100}, kBlue},
        {"rotated frame, left half", {190, 100}, kGreen},
        {"rotated frame, right half", {210, 100}, kBlue},
        {"sprite turned 90° clockwise, top", {270, 160}, kGreen},
        {"sprite turned 90° clockwise, bottom", {270, 140}, kBlue},
        {"bar at 50 %, filled part", {130, 200}, kYellow},
        {"bar at 50 %, empty part", {190, 200}, kBackground},
        {"label glyph", {160, 400}, kWhite},
        {"map, top-left tile", {28, 324}, kMagenta},
        {"map, top-right tile", {44, 324}, kCyan},
        {"map, bottom-left tile", {28, 308}, kCyan},
        {"map, bottom-right tile", {44, 308}, kMagenta},
    };
    return kProbes;
}

// Each channel, alpha included, is checked on its own and the limit is inclusive: with a tolerance
// of 2, 148 matches 150 but not 151.
bool near(loom::Color4B a, loom::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace probe
