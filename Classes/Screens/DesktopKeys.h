#pragma once

#include <functional>
#include <initializer_list>

namespace loom {
class MenuItem;
class Node;
}  // namespace loom
class GameScene;

// The desktop's keys and pad buttons as the screens hear them. The desktop sends
// these custom events; the screens listen with a node as owner, so the listeners
// go with its clean-up.
namespace DesktopKeys {

// Esc or the pad's B: the screen's way back.
inline constexpr const char* kBack = "input:back";
// P or the pad's Start: pauses the game, and resumes it.
inline constexpr const char* kPause = "input:pause";
// Asks the desktop program to end (it saves and closes the window).
inline constexpr const char* kQuit = "app:quit";

// Calls onKey for each of the events while owner is in the running scene, no fade
// runs and no other node claims the keys.
void listen(loom::Node* owner, std::initializer_list<const char*> keys,
            std::function<void()> onKey);
// A tap on the item's centre, through the controller like a finger's, so a run's
// recording keeps it (a replay has no keys). A finger still held is lifted first:
// otherwise the tap would cancel it and the game would go on as if it were down.
// Does nothing unless the item and its menu are enabled and visible.
void tapItem(loom::MenuItem* item);
// tapItem on the menu's first button.
void tapFirstItem(loom::Node* menu);
// Back and pause do what a tap on the game's pause button does while it is live,
// and what a tap on "back to the game" does while the game is paused.
void pauseOnKeys(GameScene* game);
void requestQuit();
// While a node claims the keys (a panel over the screen), only its own listeners hear
// them: Esc closes the panel, not the screen behind it.
void claimKeys(loom::Node* owner);
// Ends the claim, if `owner` holds it.
void releaseKeys(loom::Node* owner);

}  // namespace DesktopKeys
