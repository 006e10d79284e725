#pragma once

#include <string>

#include "Utils/SoundManager.h"

// Every in-game effect plays once, at pitch 1, centred, at full gain.
inline void playSoundOnce(const std::string& file) {
    SoundManager::getInstance()->playSound(file, false, 1.0f, 0.0f, 1.0f);
}
