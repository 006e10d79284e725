#pragma once

namespace loom {

// The sides of a device frame a run takes, in pixels: below the floor the layout has no
// room, above the ceiling no renderer holds the frame (the common limit of GPU textures).
constexpr int kMinFrameSide = 16;
constexpr int kMaxFrameSide = 16384;

constexpr bool isFrameSide(int side) {
    return side >= kMinFrameSide && side <= kMaxFrameSide;
}

}  // namespace loom
