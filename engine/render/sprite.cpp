/*
 * Turns a sprite frame into a textured quad. Creation by name and by frame both end in
 * setSpriteFrame(), which also sets the content size, so changing the frame resizes the node.
 * draw() reads the frame, the flip and the displayed colour each time, so a change shows at the
 * next draw.
 */
#include "render/sprite.h"

#include <unordered_set>

#include "core/controller.h"
#include "graphics/frame_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/sprite_frame.h"
#include "platform/log.h"

namespace loom {

namespace {

// A picture missing from the sheets is named once: every bullet asks for its frame, and a
// line per bullet would bury the one that matters.
void reportMissingFrame(const std::string& frameName) {
    static std::unordered_set<std::string> reported;
    // insert() gives false in second for a name already in the set, which lasts as long as the
    // process.
    if (!reported.insert(frameName).second) return;
    logLine(LogLevel::Warn, "sprite", "no sprite frame \"%s\" in the loaded sheets",
            frameName.c_str());
}

}  // namespace

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makePooled(new Sprite(),
                      [&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makePooled(new Sprite(), [&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::create() {
    return makePooled(new Sprite(), [](Sprite& s) { return s.init(); });
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = Controller::instance().getFrameCache().getFrame(frameName);
    // Checked here although initWithSpriteFrame() also refuses null, because only this method
    // knows the name to report.
    if (!frame) {
        reportMissingFrame(frameName);
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (!frame) {
        // Without a frame the size returns to zero, so the previous picture's extent does not
        // linger.
        setContentSize({});
        return;
    }
    // Frame sizes are in pixels and node sizes in points: 200 pixels at a content scale of 2 make
    // 100 points.
    const float scale = Controller::instance().getContentScaleFactor();
    const Size original = frame->getOriginalSizeInPixels();
    setContentSize({original.width / scale, original.height / scale});
}

void Sprite::draw(Renderer& renderer, const Transform& world) {
    if (!frame_ || getDisplayedOpacity() == 0) return;
    const FramePlacement p =
        placeFrame(*frame_, Controller::instance().getContentScaleFactor(), flippedX_);
    renderer.drawQuad(frame_->getTexture(), makeQuad(world, p.box, p.uv, displayedColor4B(*this)));
}

}  // namespace loom
