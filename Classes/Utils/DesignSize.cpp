/*
 * Folds each axis's ratio to at most 1: a 640-point width gives 0.5.
 */
#include "Utils/DesignSize.h"

namespace {

float shrinkFactor(float ratio) {
    return ratio > 1.0f ? 1.0f / ratio : ratio;
}

}  // namespace

loom::Vec2 designScaleRatio(loom::Size win) {
    return {shrinkFactor(win.width / kDesignWidth), shrinkFactor(win.height / kDesignHeight)};
}
