#pragma once

#include <string>

#include "base/geometry.h"
#include "base/result.h"

namespace loom {

class Texture;

// One textured (or plain, texture null) quad, corners in design points:
// bl, br, tr, tl; texture coordinates 0..1 for the same corners.
struct Quad {
    Vec2 pos[4];
    Vec2 uv[4];
    Color4B color;
};

// The drawing backend. Quads that share a texture and follow each other are
// submitted together, so a screen of bullets from one atlas costs one call.
class Renderer {
public:
    virtual ~Renderer() = default;

    // A picture was just decoded for a sheet: a renderer that draws from uploads makes its
    // upload now, so the decoded pixels can go before the next picture is decoded. Drawing a
    // picture that was not prepared works too (it is decoded again for its upload).
    virtual void prepare(Texture& /*texture*/) {}

    // `design` is the area in points that the frame shows (the window size).
    virtual void beginFrame(Size design) = 0;
    virtual void drawQuad(Texture* texture, const Quad& quad) = 0;
    // Full-window colour overlay (fades).
    virtual void fillWindow(Color4B color) = 0;
    virtual void endFrame() = 0;

    // The last drawn frame as a PNG of the design area at the frame size.
    virtual Result<void> saveScreenshot(const std::string& path) = 0;
    // Reads one pixel of the last frame, in frame pixels from the top-left (tests).
    virtual Color4B readPixel(int x, int y) = 0;

    // Geometry submissions in the last frame (tests and benchmarks).
    virtual int submissionsLastFrame() const = 0;
};

}  // namespace loom
