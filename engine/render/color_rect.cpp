/*
 * Draws a node as one untextured quad: init stores the colour's RGB and alpha as the node's colour
 * and opacity, and draw reads them back as displayed values.
 */
#include "render/color_rect.h"

#include "graphics/quad_builder.h"

namespace loom {

ColorRect* ColorRect::create(Color4B color, float width, float height) {
    return makePooled(new ColorRect(),
                      [&](ColorRect& r) { return r.initWithColor(color, width, height); });
}

bool ColorRect::initWithColor(Color4B color, float width, float height) {
    if (!Node::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorRect::draw(Renderer& renderer, const Transform& world) {
    if (getDisplayedOpacity() == 0) return;
    const Size size = getContentSize();
    // With no texture bound, the four texture coordinates can all stay zero.
    static constexpr Vec2 kNoTexture[4] = {};
    renderer.drawQuad(nullptr, makeQuad(world, Rect(0, 0, size.width, size.height), kNoTexture,
                                        displayedColor4B(*this)));
}

}  // namespace loom
