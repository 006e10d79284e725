#include <string>

#include "families.h"
#include "scenery.h"

namespace art {

FrameList drawBackgrounds() {
    FrameList frames;
    frames.push_back(makeFrame("main_back_all.png", kColumnW, kColumnH,
                               [](cairo_t* cr) { paintSky(cr, kColumnW, kColumnH); }));
    for (int area = 1; area <= 3; ++area) {
        frames.push_back(makeFrame("main_back_" + std::to_string(area) + ".png", kColumnW, kColumnH,
                                   [area](cairo_t* cr) { paintArea(cr, area); }));
    }
    return frames;
}

}  // namespace art
