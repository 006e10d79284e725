#pragma once

// The game's fonts; screens pick one by its index (1 is the pixel font).
inline constexpr const char* kFontList[] = {"Basic.ttf", "PixelMplus10-Regular.ttf",
                                            "Yasashi-font.ttf"};
