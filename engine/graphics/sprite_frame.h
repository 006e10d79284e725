#pragma once

#include <string>

#include "base/geometry.h"
#include "base/ref.h"

namespace loom {

class Texture;

// A named picture inside a sheet's texture.
//   rect: the picture's place in the texture in PIXELS: origin top-left of the
//         texture, size the picture's unrotated width and height.
//   rotated: stored turned 90° clockwise, so it covers rect.height × rect.width
//         pixels of the texture starting at rect.origin.
//   offset / originalSize: trimming, in pixels (offset from the centre of the original).
// The frame's size in points is originalSize / content scale.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, Rect rectPixels, bool rotated, Vec2 offsetPixels,
                               Size originalSizePixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace loom
