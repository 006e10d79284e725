#pragma once

#include <functional>
#include <string>

#include "base/geometry.h"

namespace loom {
class MenuItem;
class Node;
class TextLabel;
}  // namespace loom

// The pieces the desktop's panels and notes are drawn with, in PanelStyle's look.
namespace PanelParts {

// A dark box with a light rim, `size` points, anchored bottom-left.
loom::Node* box(loom::Size size, loom::Color4B fill);
// Text in the panels' face, wrapped at `wrapWidth` points when it is above zero, its lines
// centred or (`leftAligned`) flush left.
loom::TextLabel* text(const std::string& line, float fontSize, float wrapWidth = 0,
                      bool leftAligned = false);
// A button of `width` points with its caption centred; null when the font is missing.
loom::MenuItem* button(const std::string& caption, float width, std::function<void()> pressed);

}  // namespace PanelParts
