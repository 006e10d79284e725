#pragma once

#include <string>

#include "core/node.h"

namespace loom {

class SpriteFrame;

// A picture from a sprite frame. Anchor (0.5, 0.5); content size is the frame's
// original size in points. A sprite without a frame ("empty") draws nothing and
// has size zero — gun points are made that way.
class Sprite : public Node {
public:
    // Looks the name up in the frame cache; null (and a warning) when unknown.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* create();

    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool init() override;

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void draw(Renderer& renderer, const Transform& world) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
};

}  // namespace loom
