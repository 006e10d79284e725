#pragma once

#include "core/node.h"

namespace loom {

// A filled rectangle of content size, anchored bottom-left.
class ColorRect : public Node {
public:
    static ColorRect* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    void draw(Renderer& renderer, const Transform& world) override;

protected:
    ColorRect() = default;
};

}  // namespace loom
