#pragma once

namespace loom {

// The GL ES 2 renderer's one program: textured, vertex-coloured quads.
// Positions arrive in frame pixels, y down, as the SDL backend computes them.
inline constexpr const char* kQuadVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uFrame;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x * 2.0 / uFrame.x - 1.0, 1.0 - aPosition.y * 2.0 / uFrame.y,
                       0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

inline constexpr const char* kQuadFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

inline constexpr const char* const kQuadAttributes[3] = {"aPosition", "aTexCoord", "aColor"};

}  // namespace loom
