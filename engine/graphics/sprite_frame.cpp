/*
 * Builds a sprite frame from pixel measurements stored as given and hands it out autoreleased, so
 * a caller that keeps it has to hold a reference.
 */
#include "graphics/sprite_frame.h"

#include "graphics/texture.h"

namespace loom {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rectPixels, bool rotated, Vec2 offsetPixels,
                                 Size originalSizePixels) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rectPixels;
    frame->rotated_ = rotated;
    frame->offset_ = offsetPixels;
    frame->originalSize_ = originalSizePixels;
    frame->autorelease();
    return frame;
}

}  // namespace loom
