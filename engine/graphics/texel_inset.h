#pragma once

#include "base/geometry.h"

namespace loom {

// Moves the corners of a quad's texture rectangle (uv in 0..1 of a texture
// `texelsWide` x `texelsHigh`) half a texel inwards, so that a linearly filtered
// draw samples only the frame's own texels at its edges. Without it, a frame
// drawn at a fractional scale or position blends its edge pixels with the atlas
// padding beside it: two stacked pictures then show a dark seam where they meet.
// A side less than one texel long is left as it is.
void insetToTexelCentres(Vec2 (&uv)[4], float texelsWide, float texelsHigh);

}  // namespace loom
