/*
 * Gives the hooks empty defaults, so a subclass overrides just those it needs.
 */
#include "core/component.h"

namespace loom {

void Component::update(float) {}
void Component::onAdd() {}
void Component::onRemove() {}

}  // namespace loom
