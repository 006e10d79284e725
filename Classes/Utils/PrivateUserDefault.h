#pragma once

#include <string>

// The game's saved values in the engine's store under "Brevlin_" + name. Values
// are kept as the store's 32-bit integers: a 64-bit score keeps its low 32 bits
// and reads back sign-extended. Every setter flushes.
class PrivateUserDefault {
public:
    static std::string getKeyName(std::string name);
    // `format` holds one %d, expanded with `n`.
    static std::string getKeyName(std::string format, int n);

    static long long getValue(std::string key, long long defaultValue);
    static int getValue(std::string key, int defaultValue);
    static void setValue(std::string key, long long value);
    static void setValue(std::string key, int value);

    static int getPlayCount();
    static void setPlayCount(int count);
    static long long getNormalBestScore(int stage);
    static void setNormalBestScore(int stage, long long score);
    static long long getPremiumBestScore(int stage);
    static void setPremiumBestScore(int stage, long long score);
    static int getCurrentStage();
    static void setCurrentStage(int stage);
    // The stored stage held into the three stages: the stage a run is played, reported and
    // stored under, whatever a damaged store holds (the stored value is left as it is).
    static int getPlayableStage();
};
