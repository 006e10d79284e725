/*
 * Draws a chosen fraction of a sprite's picture as one cropped quad. The sprite serves as the
 * source of frame, flip, tint and opacity, while the quad is placed with the gauge's own
 * transform, so the sprite's position plays no part. The setters only store values; the crop is
 * worked out afresh in each draw().
 */
#include "render/bar_gauge.h"

#include <algorithm>

#include "core/controller.h"
#include "graphics/quad_builder.h"
#include "graphics/sprite_frame.h"
#include "render/sprite.h"

namespace loom {

namespace {

// Scales one 0..255 channel by another, rounded to the nearest: 255 leaves a value unchanged, and
// 128 by 128 gives (16384 + 127) / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace

BarGauge* BarGauge::create(Sprite* sprite) {
    return makePooled(new BarGauge(), [&](BarGauge& b) { return b.initWithSprite(sprite); });
}

bool BarGauge::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    sprite_ = sprite;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
    return true;
}

void BarGauge::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void BarGauge::draw(Renderer& renderer, const Transform& world) {
    SpriteFrame* frame = sprite_->getSpriteFrame();
    if (!frame || getDisplayedOpacity() == 0) return;

    // The shown part grows from the mid-point along the axes the change rate
    // names; an axis with rate 0 is always shown whole.
    const float shown = percentage_ / 100.0f;
    const Size size = getContentSize();
    // At 25 percent with rate (1, 0), fracX is 1 - 0.75 = 0.25 and fracY is 1. On a 200 by 20
    // gauge, mid-point x 0 shows x 0..50 and mid-point x 1 shows 150..200.
    const float fracX = 1.0f - changeRate_.x * (1.0f - shown);
    const float fracY = 1.0f - changeRate_.y * (1.0f - shown);
    const Rect part(midpoint_.x * (1.0f - fracX) * size.width,
                    midpoint_.y * (1.0f - fracY) * size.height, fracX * size.width,
                    fracY * size.height);

    const FramePlacement whole =
        placeFrame(*frame, Controller::instance().getContentScaleFactor(), sprite_->isFlippedX());
    const FramePlacement p = cropPlacement(whole, part);
    if (p.box.size.width <= 0 || p.box.size.height <= 0) return;

    Color4B color = displayedColor4B(*this);
    const Color3B tint = sprite_->getColor();
    color = {multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b),
             multiply(color.a, sprite_->getOpacity())};
    renderer.drawQuad(frame->getTexture(), makeQuad(world, p.box, p.uv, color));
}

}  // namespace loom
