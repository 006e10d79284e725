/*
 * Works out where a sprite frame sits and which part of its texture it shows, then turns that into
 * a coloured quad. placeFrame gives a box in points with one texture coordinate per corner,
 * cropPlacement can cut that down to a part, and makeQuad carries a box through a world transform.
 * They share one corner order, and box positions have y up while texture coordinates grow
 * downwards.
 */
#include "graphics/quad_builder.h"

#include <algorithm>
#include <utility>

#include "graphics/sprite_frame.h"
#include "graphics/texture.h"

namespace loom {

namespace {

// Counter-clockwise from the bottom-left. The GL renderer splits quads into corners 0, 1, 2 and 0,
// 2, 3, so renumbering these would break its triangles.
enum Corner { kBottomLeft = 0, kBottomRight = 1, kTopRight = 2, kTopLeft = 3 };

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Texture coordinate at normalised (s, t) of the box, s rightwards, t upwards.
Vec2 uvAt(const Vec2 (&uv)[4], float s, float t) {
    // Blending the four corners, not the edges of a rectangle, gives the right result for rotated
    // and flipped frames too.
    const Vec2 bottom = lerp(uv[kBottomLeft], uv[kBottomRight], s);
    const Vec2 top = lerp(uv[kTopLeft], uv[kTopRight], s);
    return lerp(bottom, top, t);
}

}  // namespace

FramePlacement placeFrame(const SpriteFrame& frame, float contentScale, bool flipX) {
    FramePlacement p;
    const Rect& r = frame.getRectInPixels();
    const Size original = frame.getOriginalSizeInPixels();
    const Vec2 offset = frame.getOffsetInPixels();
    const float w = r.size.width / contentScale;
    const float h = r.size.height / contentScale;
    // An original 100 pixels wide, trimmed to 60, at content scale 2 leaves (50 - 30) * 0.5 = 10
    // points on each side before the offset.
    const float centreX = (original.width / contentScale - w) * 0.5f;
    const float centreY = (original.height / contentScale - h) * 0.5f;
    const float offX = offset.x / contentScale;
    const float offY = offset.y / contentScale;
    // Mirroring swaps the side margins: with those 10 points and an offset of 4, the left margin
    // is 14, or 6 when flipped.
    p.box = Rect(centreX + (flipX ? -offX : offX), centreY + offY, w, h);

    const Texture* texture = frame.getTexture();
    // Without a texture the divisor is 1, so the coordinates stay in pixels.
    const float tw = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    const float th = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    const float x0 = r.origin.x / tw;
    const float y0 = r.origin.y / th;
    if (frame.isRotated()) {
        // Stored turned 90° clockwise: the picture's bottom-left is the region's
        // top-left, and the region is h pixels wide and w high.
        const float x1 = (r.origin.x + r.size.height) / tw;
        const float y1 = (r.origin.y + r.size.width) / th;
        // Going right along the sprite's bottom edge goes down the texture, so only the second
        // coordinate changes.
        p.uv[kBottomLeft] = {x0, y0};
        p.uv[kBottomRight] = {x0, y1};
        p.uv[kTopRight] = {x1, y1};
        p.uv[kTopLeft] = {x1, y0};
    } else {
        const float x1 = (r.origin.x + r.size.width) / tw;
        const float y1 = (r.origin.y + r.size.height) / th;
        p.uv[kBottomLeft] = {x0, y1};
        p.uv[kBottomRight] = {x1, y1};
        p.uv[kTopRight] = {x1, y0};
        p.uv[kTopLeft] = {x0, y0};
    }
    if (flipX) {
        std::swap(p.uv[kBottomLeft], p.uv[kBottomRight]);
        std::swap(p.uv[kTopLeft], p.uv[kTopRight]);
    }
    return p;
}

FramePlacement cropPlacement(const FramePlacement& placement, const Rect& part) {
    const Rect& box = placement.box;
    const float left = std::max(box.minX(), part.minX());
    const float right = std::min(box.maxX(), part.maxX());
    const float bottom = std::max(box.minY(), part.minY());
    const float top = std::min(box.maxY(), part.maxY());
    FramePlacement out;
    // No overlap returns a default placement. The size checks also keep the divisions below from
    // dividing by zero.
    if (right <= left || top <= bottom || box.size.width <= 0 || box.size.height <= 0) return out;
    out.box = Rect(left, bottom, right - left, top - bottom);
    // For a box starting at 10 and 40 wide, a part that starts at 20 gives s0 = 10 / 40 = 0.25.
    const float s0 = (left - box.minX()) / box.size.width;
    const float s1 = (right - box.minX()) / box.size.width;
    const float t0 = (bottom - box.minY()) / box.size.height;
    const float t1 = (top - box.minY()) / box.size.height;
    out.uv[kBottomLeft] = uvAt(placement.uv, s0, t0);
    out.uv[kBottomRight] = uvAt(placement.uv, s1, t0);
    out.uv[kTopRight] = uvAt(placement.uv, s1, t1);
    out.uv[kTopLeft] = uvAt(placement.uv, s0, t1);
    return out;
}

Quad makeQuad(const Transform& world, const Rect& box, const Vec2 (&uv)[4], Color4B color) {
    Quad q;
    q.pos[kBottomLeft] = world.apply({box.minX(), box.minY()});
    q.pos[kBottomRight] = world.apply({box.maxX(), box.minY()});
    q.pos[kTopRight] = world.apply({box.maxX(), box.maxY()});
    q.pos[kTopLeft] = world.apply({box.minX(), box.maxY()});
    for (int i = 0; i < 4; ++i) q.uv[i] = uv[i];
    q.color = color;
    return q;
}

}  // namespace loom
