#pragma once

#include <string>

namespace loom {
class Renderer;
}

// The probe scene's colours checked in a renderer's last frame, by readPixel and in
// a screenshot (which must hold the 640 × 1136 frame alone, the right way up).
namespace probe {

void expectProbes(loom::Renderer& renderer);
void expectProbesInScreenshot(loom::Renderer& renderer, const std::string& path);

}  // namespace probe
