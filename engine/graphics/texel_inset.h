#pragma once

#include "base/geometry.h"

namespace loom {

// Moves the corners of a quad's texture rectangle (uv in 0..1 of a texture
// `texelsWide` x `texelsHigh`) half a texel inwards, so that a linearly filtered
// draw samples only the frame's own texels at its edges. Without it, a frame
// drawn at a fractional scale blends its edge pixels with the atlas padding
// beside it: two stacked pictures then show a dark seam where they meet.
// A quad drawn one texel to a pixel with its corners (`pixels`, on screen) on
// whole pixels is left as it is: there every pixel centre is a texel centre, and
// such frames keep their exact look. So is a side less than one texel long.
void insetToTexelCentres(Vec2 (&uv)[4], const Vec2 (&pixels)[4], float texelsWide,
                         float texelsHigh);

}  // namespace loom
