#pragma once

#include <string>

// Starts SDL's video, events and timer for a window a player can see. When no
// display answers, SDL falls back on its own to drivers that draw nowhere
// (offscreen, dummy): a window there runs unseen and never ends, so that counts
// as no display. A driver named in SDL_VIDEODRIVER is taken as asked.
// Returns an empty string on success, else the message for the player.
std::string startVisibleVideo();
