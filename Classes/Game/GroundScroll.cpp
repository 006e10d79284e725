/*
 * Stacks pieces in two independent columns and recycles them; `topY`, shared by `add` and
 * `scroll`, carries the next piece's bottom edge, so scrolling before `create` would lower the
 * whole stack.
 */
#include "Game/GroundScroll.h"

#include "render/sprite.h"
#include "render/tile_map.h"

namespace {

constexpr int kPictures = 3;
constexpr int kDecorMaps = 2;

}  // namespace

void GroundScroll::create(loom::Node& layer, const std::string& pictureFrame,
                          const std::string& decorMap, float centerX, int z) {
    for (int i = 0; i < kPictures; ++i) {
        loom::Sprite* back = loom::Sprite::createWithSpriteFrameName(pictureFrame);
        // Stops early on failure; scrolling then runs with fewer pieces, or none.
        if (!back) break;
        back->setAnchorPoint({0.5f, 0.0f});
        back->setPosition(centerX, pictures.topY);
        pictures.add(layer, back, z);
    }
    for (int i = 0; i < kDecorMaps; ++i) {
        loom::TileMap* map = loom::TileMap::create(decorMap);
        if (!map) break;
        map->setPosition(0, decor.topY);
        decor.add(layer, map, z);
    }
}

void GroundScroll::Column::add(loom::Node& layer, loom::Node* piece, int z) {
    layer.addChild(piece, z, z);
    pieces.push_back(piece);
    // One point of overlap hides the seam.
    topY = piece->getBoundingBox().maxY() - 1;
}

void GroundScroll::scroll(float speed) {
    pictures.scroll(speed);
    decor.scroll(speed);
}

void GroundScroll::Column::scroll(float speed) {
    // Lowered before the loop, so a recycled piece meets the top piece's new position: with two
    // 480-point pieces at speed 4, frame 121 puts the first at 958 - 484 = 474.
    topY -= speed;
    for (loom::Node* piece : pieces) {
        piece->setPositionY(piece->getPositionY() - speed);
        if (piece->getBoundingBox().maxY() < 0) {
            piece->setPositionY(topY);
            topY = piece->getBoundingBox().maxY() - 1;
        }
    }
}
