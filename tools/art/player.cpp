/*
 * Builds the heroine's two frames, passing index i to drawHeroine and naming the result with i +
 * 1.
 */
#include "families.h"
#include "heroine.h"

namespace art {

FrameList drawPlayer() {
    FrameList frames;
    for (int i = 0; i < 2; ++i) {
        frames.push_back(makeFrame("main_player_" + std::to_string(i + 1) + ".png", kHeroineWidth,
                                   kHeroineHeight, [i](cairo_t* cr) { drawHeroine(cr, i); }));
    }
    return frames;
}

}  // namespace art
