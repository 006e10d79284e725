#pragma once

#include "base/geometry.h"

// How the desktop's own panels and notes look: the game's rounded face (it has the Japanese
// of the share text), light text on a dark box that reads over any screen.
namespace PanelStyle {

inline constexpr const char* kFont = "Yasashi-font.ttf";
inline constexpr float kTextSize = 13.0f;
inline constexpr float kTitleSize = 18.0f;
inline constexpr loom::Color4B kText{255, 255, 255, 255};
inline constexpr loom::Color4B kBox{24, 28, 48, 235};
inline constexpr loom::Color4B kRim{170, 190, 255, 255};
inline constexpr loom::Color4B kButton{70, 84, 140, 255};
inline constexpr loom::Color4B kButtonPressed{120, 130, 170, 255};
inline constexpr loom::Color4B kDim{0, 0, 0, 140};
inline constexpr float kPadding = 10.0f;
// Above the game's overlays; the focus outline (10000) stays above a panel's buttons.
inline constexpr int kPanelZ = 9500;
inline constexpr int kNoticeZ = 10001;

}  // namespace PanelStyle
