#pragma once

#include <functional>
#include <initializer_list>

namespace loom {
class Node;
}
class GameScene;

// The desktop keyboard. The window loop sends key presses as custom events; the
// screens listen with a node as owner, so the listeners go with its clean-up.
namespace DesktopKeys {

inline constexpr const char* kEscape = "key:escape";
inline constexpr const char* kP = "key:p";
// Asks the desktop program to end (it saves and closes the window).
inline constexpr const char* kQuit = "app:quit";

// Calls onKey for each of the keys while owner is in the running scene and no
// fade runs.
void listen(loom::Node* owner, std::initializer_list<const char*> keys,
            std::function<void()> onKey);
// Esc and P do what a tap on the game's pause button does, while it is enabled.
void pauseOnKeys(GameScene* game);
void requestQuit();

}  // namespace DesktopKeys
