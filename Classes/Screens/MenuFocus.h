#pragma once

#include <vector>

namespace loom {
class MenuItem;
class Scene;
}  // namespace loom

// The keyboard's and the pad's focus on the running screen's buttons. It shows
// nothing until the player first moves or presses with a key; from then on an
// outline marks the focused button on every screen.
namespace MenuFocus {

enum class Direction { Up, Down, Left, Right };

// The outline is the running scene's child with this tag.
inline constexpr int kOutlineTag = 9900;

// Names the button a screen's focus starts on: its main action.
void markFirstChoice(loom::MenuItem* item);

// The buttons a tap could reach now, in drawing order: enabled, visible, in an
// enabled menu, and not beneath an overlay.
std::vector<loom::MenuItem*> reachableItems(loom::Scene* scene);

// The focused button (the first choice until the player moves), or null when
// the screen has none.
loom::MenuItem* focusedItem();

// Moves the focus to the nearest button that way; the first move only shows it.
void move(Direction direction);
// Taps the focused button.
void press();
// Keeps the outline on the focused button of the running scene: call once per tick.
void refresh();
// Hides the outline while the keys steer the ship.
void hide();
// Forgets the focus and hides the outline again (a new session).
void reset();

}  // namespace MenuFocus
