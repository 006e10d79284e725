/*
 * Tracks how far the stage has scrolled and shows it as a bar and a label. create adds the
 * pictures to the layer, advance adds up the scroll each frame and turns it into a percentage, and
 * setPercentage stores that value before it touches the bar or the label, so the score does not
 * depend on either.
 */
#include "Game/DistanceGauge.h"

#include <algorithm>
#include <string>

#include "Utils/FontList.h"
#include "render/bar_gauge.h"
#include "render/sprite.h"
#include "render/text_label.h"

namespace {

constexpr int kFontPixel = 1;
constexpr float kPercentFontSize = 20.0f;
constexpr float kLastShownByDistance = 99.0f;

}  // namespace

void DistanceGauge::create(loom::Node& layer, loom::Size winSize, Tags tags) {
    loom::Sprite* frame = loom::Sprite::createWithSpriteFrameName("main_frame_distance_1.png");
    // Without the frame there is no bar or label either, as both are placed from it.
    if (!frame) return;
    frame->setAnchorPoint({0.0f, 0.5f});
    float frameHeight = frame->getContentSize().height;
    frame->setPosition(9, winSize.height - 0.735f * frameHeight);
    layer.addChild(frame, tags.frame, tags.frame);

    if (loom::Sprite* fill = loom::Sprite::createWithSpriteFrameName("main_frame_distance_2.png")) {
        bar = loom::BarGauge::create(fill);
    }
    if (bar) {
        bar->setAnchorPoint({0.0f, 0.5f});
        // Midpoint at the left edge and change along x only: the bar grows from left to right.
        bar->setMidpoint({0.0f, 0.5f});
        bar->setBarChangeRate({1.0f, 0.0f});
        bar->setPosition(frame->getPosition());
        layer.addChild(bar, tags.bar, tags.bar);
        bar->setPercentage(0);
    }

    label = loom::TextLabel::create("0%", kFontList[kFontPixel], kPercentFontSize, {},
                                    loom::TextHAlign::Left, loom::TextVAlign::Top);
    if (label) {
        label->setTextColor({104, 226, 13, 255});
        loom::Rect box = frame->getBoundingBox();
        label->setPosition(box.midX() + 2, box.minY() + 0.6666667f * frameHeight);
        layer.addChild(label, tags.label, tags.label);
    }
}

bool DistanceGauge::advance(float speed, bool shipsOnScreen) {
    // Once the length is reached the gauge stays where it is and reports no more movement.
    if (distance >= totalDistance) {
        distance = totalDistance;
        return false;
    }
    distance += speed;
    if (!shipsOnScreen) return false;
    if (!isBaseSet) {
        isBaseSet = true;
        // What scrolled before the first enemy came on screen does not count.
        totalDistance -= distance;
        // With a length of 1000 and 200 scrolled by now, 800 remain; 400 further on the gauge
        // holds 49.5 and shows 49%.
        distance = 0;
    }
    // Keeps the division below from a zero or negative length.
    if (totalDistance <= 0) return false;
    // The last step may overshoot the length; distance alone never shows more than 99.
    setPercentage(std::min(distance / totalDistance * 99, kLastShownByDistance));
    return true;
}

void DistanceGauge::setPercentage(float percent) {
    percentage = std::clamp(percent, 0.0f, 100.0f);
    if (bar) bar->setPercentage(percentage);
    // The text is rebuilt only when the whole number changes, not on every frame.
    if (label && getScore() != shownPercent) {
        shownPercent = getScore();
        label->setString(std::to_string(shownPercent) + "%");
    }
}
