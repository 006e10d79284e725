/*
 * Paints the sky and the numbered grounds as frames. Grounds 1 and 2 come in one list with the
 * sky, ground 3 in a list of its own.
 */
#include <string>

#include "families.h"
#include "scenery.h"

namespace art {

namespace {

Frame ground(int area) {
    // The number picks both the file name and the painting.
    return makeFrame("main_back_" + std::to_string(area) + ".png", kColumnW, kGroundH,
                     [area](cairo_t* cr) { paintArea(cr, area); });
}

}  // namespace

FrameList drawBackgrounds() {
    FrameList frames;
    frames.push_back(makeFrame("main_back_all.png", kColumnW, kColumnH,
                               [](cairo_t* cr) { paintSky(cr, kColumnW, kColumnH); }));
    frames.push_back(ground(1));
    frames.push_back(ground(2));
    return frames;
}

FrameList drawLastGround() {
    FrameList frames;
    frames.push_back(ground(3));
    return frames;
}

}  // namespace art
