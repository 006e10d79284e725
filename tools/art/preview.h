#pragma once

#include <functional>
#include <string_view>

#include "frame.h"

namespace art {

using FrameLookup = std::function<const Frame*(std::string_view name)>;

// A mock-up of play in an area at 320 x 568 points: two background copies meeting in the
// middle (to show the seam), craft of every size, enemy fire of every kind, the heroine firing
// and the gauge. Only for reviewing contrast and scale; the game draws nothing from it.
Surface stagePreview(int area, const FrameLookup& find);

// Mock-ups of the menu screens at 320 x 568 points, laid out as the game places the pictures:
// title, stage select, result, pause, loading and the start screen over area 1.
Surface screensPreview(const FrameLookup& find);

}  // namespace art
