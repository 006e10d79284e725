#pragma once

#include "base/geometry.h"
#include "graphics/renderer.h"

namespace loom {

class SpriteFrame;

// Where a frame's picture lies in its sprite's content box (points; trimmed
// frames cover part of it) and the texture coordinates of the box corners
// (bl, br, tr, tl), with rotation in the atlas and a mirror image (flipX) applied.
struct FramePlacement {
    Rect box;
    Vec2 uv[4];
};

FramePlacement placeFrame(const SpriteFrame& frame, float contentScale, bool flipX);

// The sub-rectangle `part` of a placed frame, with its texture coordinates
// interpolated; an empty box when they do not overlap.
FramePlacement cropPlacement(const FramePlacement& placement, const Rect& part);

// A quad of `box` (local points) through `world`.
Quad makeQuad(const Transform& world, const Rect& box, const Vec2 (&uv)[4], Color4B color);

}  // namespace loom
