#pragma once

#include "core/node.h"

namespace loom {

class Sprite;

// A horizontal (or vertical) bar that shows part of a sprite. The mid-point is
// where the bar grows from; the change rate says which axes it grows along
// ((1, 0): left to right from mid-point (0, y)). Percentage is clamped to 0..100.
// Its content size is the sprite's; its anchor (0.5, 0.5).
class BarGauge : public Node {
public:
    static BarGauge* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }

    void draw(Renderer& renderer, const Transform& world) override;

protected:
    BarGauge() = default;

private:
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0, 0.5f};
    Vec2 changeRate_{1, 0};
    float percentage_ = 0;
};

}  // namespace loom
