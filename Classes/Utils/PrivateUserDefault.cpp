/*
 * Keeps the play count, best scores and current stage in the engine's key-value store. The named
 * getters and setters build a prefixed key with getKeyName and hand it to getValue or setValue,
 * which ask for the store on each call. Without a store, reads give the default and writes are
 * dropped; with one, each write is flushed at once.
 */
#include "Utils/PrivateUserDefault.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Utils/Stages.h"
#include "core/controller.h"
#include "data/store.h"

namespace {

constexpr const char* kKeyPrefix = "Brevlin";
constexpr const char* kPlayCount = "playCount";
constexpr const char* kNormalBestScore = "BestScore_Point_%d";
constexpr const char* kPremiumBestScore = "BestScore_Premium_Point_%d";
constexpr const char* kCurrentStage = "CurrentStageNumber";

loom::Store* store() {
    return loom::Controller::instance().getStore();
}

// The saved format keeps 64-bit values in 32-bit entries: the low half is written.
int32_t low32(long long value) {
    // Going through unsigned keeps just the low bits: 4294967301 (2^32 + 5) becomes 5.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

std::string PrivateUserDefault::getKeyName(std::string name) {
    return std::string(kKeyPrefix) + "_" + name;
}

std::string PrivateUserDefault::getKeyName(std::string format, int n) {
    char name[256];
    // The format must take exactly one int: stage 3 turns BestScore_Point_%d into
    // BestScore_Point_3. Names over 255 characters are cut.
    std::snprintf(name, sizeof name, format.c_str(), n);
    return getKeyName(std::string(name));
}

long long PrivateUserDefault::getValue(std::string key, long long defaultValue) {
    const loom::Store* s = store();
    return s ? s->getInt(key, low32(defaultValue)) : defaultValue;
}

int PrivateUserDefault::getValue(std::string key, int defaultValue) {
    const loom::Store* s = store();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}

void PrivateUserDefault::setValue(std::string key, long long value) {
    if (loom::Store* s = store()) {
        s->setInt(key, low32(value));
        s->flush();
    }
}

void PrivateUserDefault::setValue(std::string key, int value) {
    if (loom::Store* s = store()) {
        s->setInt(key, value);
        s->flush();
    }
}

int PrivateUserDefault::getPlayCount() {
    return getValue(getKeyName(kPlayCount), 0);
}

void PrivateUserDefault::setPlayCount(int count) {
    setValue(getKeyName(kPlayCount), count);
}

long long PrivateUserDefault::getNormalBestScore(int stage) {
    // The LL suffix selects the long long overload of getValue.
    return getValue(getKeyName(kNormalBestScore, stage), 0LL);
}

void PrivateUserDefault::setNormalBestScore(int stage, long long score) {
    setValue(getKeyName(kNormalBestScore, stage), score);
}

long long PrivateUserDefault::getPremiumBestScore(int stage) {
    return getValue(getKeyName(kPremiumBestScore, stage), 0LL);
}

void PrivateUserDefault::setPremiumBestScore(int stage, long long score) {
    setValue(getKeyName(kPremiumBestScore, stage), score);
}

int PrivateUserDefault::getCurrentStage() {
    // 0 means no stage has been saved yet; getPlayableStage turns it into 1.
    return getValue(getKeyName(kCurrentStage), 0);
}

void PrivateUserDefault::setCurrentStage(int stage) {
    setValue(getKeyName(kCurrentStage), stage);
}

int PrivateUserDefault::getPlayableStage() {
    // A saved number past the last stage becomes kStageCount, which must be at least 1 for clamp
    // to be valid.
    return std::clamp(getCurrentStage(), 1, kStageCount);
}
