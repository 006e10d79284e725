// The pattern shooters of EnemySprite: medium and large guns, the boss's cycle and death.
#include <cmath>
#include <numbers>

#include "Actors/EnemyGun.h"
#include "Actors/EnemySprite.h"
#include "Game/GameLayer.h"
#include "Utils/AnimateCreator.h"
#include "Utils/RandomHelper.h"
#include "actions/actions.h"
#include "core/controller.h"

namespace {

constexpr float kBossShotTime = 1.35f;
constexpr float kGridShotTime = 1.25f;
constexpr int kRingsPerSunBurst = 6;
constexpr float kSunRingGap = 0.25f;
constexpr float kSunBurstGap = 0.5f;
constexpr int kCircleDirections = 32;
// At 60 frames a second a step lasts about 0.017 s, longer than this, so the gate opens on every
// step. A step still sends out only one direction, so a full circle takes at least 32 steps.
constexpr float kCircleStep = 0.01f;
constexpr int kCircleMissilePercent = 50;  // missiles when the draw is above this
constexpr int kLineVolleys = 6;
constexpr float kLineVolleyGap = 0.25f;
constexpr float kLineBurstGap = 0.75f;
constexpr int kGridBeamVolleys = 10;    // a beam phase ends when the count exceeds this
constexpr int kGridMissleVolleys = 5;   // a missile phase ends when the count exceeds this
constexpr int kGridMisslePercent = 70;  // missiles when the draw is above this
constexpr float kGridGap = 0.2f;
// Each shake is two moves of 0.15 s, so 50 of them last 15 s.
constexpr int kShakes = 50;
constexpr float kShakeStep = 0.15f;
constexpr int kCycleEnd = 25;
constexpr float kLargeBurstGap = 1.0f;
constexpr float kLargeVolleyGap = 0.35f;
constexpr int kMediumVolleys = 6;
constexpr float kMediumVolleyGap = 0.1f;
constexpr float kMediumBurstGap = 1.0f;

float winHeight() {
    return loom::Controller::instance().getWinSize().height;
}

// A vector of length `length` at `degrees` counter-clockwise from +x.
loom::Vec2 polar(float degrees, float length) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {length * std::cos(r), length * std::sin(r)};
}

// Sixteen directions in steps of 22.5 degrees, from left through down: i = 0 gives 180 (left), i =
// 4 gives 270 (straight down), i = 8 gives 360 (right).
loom::Vec2 ring16A(int i) {
    return polar(180.0f + 22.5f * static_cast<float>(i), winHeight());
}
// The same ring turned by half a step, 11.25 degrees, so its shots pass through the gaps that
// ring16A leaves.
loom::Vec2 ring16B(int i) {
    return polar(191.25f + 22.5f * static_cast<float>(i), winHeight());
}
loom::Vec2 ring32(int k) {
    return polar(180.0f + 11.25f * static_cast<float>(k), winHeight());
}

using namespace loom::act;

}  // namespace

// The comparison is strict and a fresh delay is 0, so a pattern's first step with a positive dt
// opens the gate at once. The timer restarts from 0 and drops any excess, so a long frame yields
// one volley, not several.
bool EnemySprite::gateOpens(Gate& gate, float dt) {
    gate.timer += dt;
    if (gate.timer <= gate.delay) return false;
    gate.timer = 0;
    return true;
}

void EnemySprite::bossGunCreateSunBeam(float dt) {
    if (gateOpens(sun.gate, dt)) bossGun(false);
}

// Uses the same gate and burst count as bossGunCreateSunBeam, so running both in one frame would
// advance the timer twice.
void EnemySprite::bossGunCreateSunBeamAndScale(float dt) {
    if (gateOpens(sun.gate, dt)) bossGun(true);
}

void EnemySprite::bossGunCreate1CircleBeam(float dt) {
    if (gateOpens(circle.gate, dt)) bossGun3(true);
}

void EnemySprite::bossGunCreate2CircleBeamAndMissle(float dt) {
    if (gateOpens(circle.gate, dt)) bossGun3(false);
}

void EnemySprite::bossGunCreate3LineMissle(float dt) {
    if (gateOpens(fire.gate, dt)) bossGun2();
}

void EnemySprite::bossGunCreate3LineMissleAndMoveLeftRight(float dt) {
    if (gateOpens(fire.gate, dt)) bossGun5();
}

void EnemySprite::bossGunCreateGridBeamAndMissle(float dt) {
    if (!gateOpens(grid.gate, dt)) return;
    bossGun4();
    // The grid gate opens many times in a phase, but the shake must start once, or overlapping
    // runs would add up. The flag stays set until bossCycle ends the cycle.
    if (!isShaking) {
        isShaking = true;
        bossShake(false);
    }
}

void EnemySprite::mediumGunCreateLineBeam(float dt) {
    if (gateOpens(fire.gate, dt)) mediumGun();
}

// Ships 12, 13 and 15 borrow boss patterns, which fire from the side and ring gun points.
// initWithType creates those points for just these ids, so the two places must change together.
void EnemySprite::largeGunCreateSunMissle(float dt) {
    switch (enemyId) {
        case 12:
            bossGunCreate1CircleBeam(dt);
            return;
        case 13:
            bossGunCreateSunBeam(dt);
            return;
        case 15:
            bossGunCreateSunBeamAndScale(dt);
            return;
        default:
            if (gateOpens(fire.gate, dt)) largeGun();
            return;
    }
}

// The direction set follows the parity of volleyCount, which moves on only when a burst ends. All
// six rings of one burst therefore take the same lines, and the next burst fills the gaps. Outside
// the firing column the volley is dropped without being counted.
void EnemySprite::bossGun(bool grow) {
    if (!isInFiringColumn()) return;
    bool even = volleyCount % 2 == 0;
    for (int i = 0; i < ringGunCount; ++i) {
        if (EnemyGun* g = gunAt(kRingTagFirst + i)) {
            g->beam(kBossShotTime, even ? ring16A(i) : ring16B(i), grow, even ? -360.0f : 360.0f,
                    0);
        }
    }
    if (burstEnds(sun.burstCount, sun.gate.delay, kRingsPerSunBurst, kSunRingGap, kSunBurstGap))
        ++volleyCount;
}

// Fires one direction per call and keeps its place in circle.index, so 32 calls draw a full
// circle. The single form uses the middle side gun; the other form uses the left and right guns,
// with the middle one left for missiles.
void EnemySprite::bossGun3(bool single) {
    if (!isInFiringColumn()) return;
    int k = circle.index;
    if (single) {
        if (EnemyGun* g = gunAt(kSideTagFirst + 2))
            g->beam(kBossShotTime, ring32(k), false, -360, 0);
    } else {
        if (EnemyGun* g = gunAt(kSideTagFirst)) g->beam(kBossShotTime, ring32(k), false, -360, 0);
        if (EnemyGun* g = gunAt(kSideTagFirst + 1)) {
            // Runs through the directions backwards, so the two arms sweep in opposite senses: at
            // k = 0 the left gun fires at 180 degrees and this one at 528.75, which is 168.75.
            g->beam(kBossShotTime, ring32(kCircleDirections - 1 - k), false, 360, 0);
        }
        // Missiles only from left, through straight down, to right.
        if (circle.withMissle && k <= 16) {
            if (EnemyGun* g = gunAt(kSideTagFirst + 2)) {
                // The turn matches a missile drawn pointing down to its path: k = 0 (left) gives
                // 90, k = 8 (down) gives 0, k = 16 (right) gives -90.
                g->missle(kBossShotTime, ring32(k), 90.0f - 11.25f * static_cast<float>(k), 0);
            }
        }
    }
    if (++circle.index >= kCircleDirections) {
        circle.index = 0;
        // Drawn only between circles, so a circle has missiles throughout its lower half or not at
        // all.
        circle.withMissle = RandomHelper::getRandPercent() > kCircleMissilePercent;
        ++volleyCount;
    }
    circle.gate.delay = kCircleStep;
}

void EnemySprite::bossGun2() {
    fireLines(false);
}

void EnemySprite::bossGun5() {
    fireLines(true);
}

void EnemySprite::fireLines(bool drifting) {
    if (!isInFiringColumn()) return;
    for (int tag = 1; tag <= gunPointCount; ++tag) {
        // Drifting, points 1, 3, 5 go left and 2, 4, 6 right.
        const int drift = drifting ? (tag % 2 == 1 ? 1 : 2) : 0;
        if (EnemyGun* g = gunAt(tag)) g->missle(1, {0, -winHeight()}, 0, drift);
    }
    if (burstEnds(fire.burstCount, fire.gate.delay, kLineVolleys, kLineVolleyGap, kLineBurstGap))
        ++volleyCount;
}

// With 6 volleys, calls one to five set the short gap and return false; the sixth clears the
// count, sets the long gap and returns true. With 1 volley every call ends a burst.
bool EnemySprite::burstEnds(int& count, float& delay, int volleys, float volleyGap,
                            float burstGap) {
    if (++count < volleys) {
        delay = volleyGap;
        return false;
    }
    count = 0;
    delay = burstGap;
    return true;
}

// Neighbouring columns sway to opposite sides, and beams also spin in opposite senses. Beam or
// missile is fixed for a whole phase.
void EnemySprite::bossGun4() {
    if (!isInFiringColumn()) return;
    for (int j = 0; j < gridGunCount; ++j) {
        EnemyGun* g = gunAt(kGridTagFirst + j);
        if (!g) continue;
        bool even = j % 2 == 0;
        int sway = even ? 1 : 2;
        if (grid.withMissle) {
            g->missle(kGridShotTime, {0, -winHeight()}, 0, sway);
        } else {
            g->beam(kGridShotTime, {0, -winHeight()}, false, even ? 360.0f : -360.0f, sway);
        }
    }
    // The count is raised before the comparison, so a beam phase has 11 volleys and a missile
    // phase 6. The limit is read before the new draw replaces withMissle.
    if (++grid.volleyCount > (grid.withMissle ? kGridMissleVolleys : kGridBeamVolleys)) {
        grid.volleyCount = 0;
        grid.withMissle = RandomHelper::getRandPercent() > kGridMisslePercent;
        ++volleyCount;
    }
    grid.gate.delay = kGridGap;
}

// Each pair of moves cancels out, so the shake leaves no lasting offset once it has run to its
// end.
void EnemySprite::bossShake(bool) {
    runAction(
        repeat(sequence({moveBy(kShakeStep, {-5, -5}), moveBy(kShakeStep, {5, 5})}), kShakes));
}

// volleyCount is the clock of the cycle: each finished burst, circle or grid phase adds one, and
// the ranges below pick the pattern. For GunTypeBossA, counts 0 to 4 are sun rings, 5 to 19
// circles and 20 to 25 missile lines.
void EnemySprite::bossCycle(float dt) {
    int c = volleyCount;
    bool last = c >= 20;
    switch (gunType) {
        case GunTypeBossA:
            if (c <= 4) {
                bossGunCreateSunBeam(dt);
            } else if (c <= 19) {
                bossGunCreate1CircleBeam(dt);
            } else {
                bossGunCreate3LineMissle(dt);
            }
            break;
        case GunTypeBossB:
            if (c <= 14) {
                bossGunCreate1CircleBeam(dt);
            } else if (c <= 19) {
                bossGunCreateSunBeamAndScale(dt);
            } else {
                bossGunCreate3LineMissleAndMoveLeftRight(dt);
            }
            break;
        default:
            if (c <= 14) {
                bossGunCreate2CircleBeamAndMissle(dt);
            } else if (c <= 19) {
                bossGunCreateSunBeamAndScale(dt);
            } else {
                bossGunCreateGridBeamAndMissle(dt);
            }
            break;
    }
    // The reset comes when the count reaches 26, so the last pattern gets six turns, 20 to 25.
    // Clearing isShaking lets the grid pattern shake the ship again in the next cycle.
    if (last && volleyCount > kCycleEnd) {
        volleyCount = 0;
        if (gunType != GunTypeBossA && gunType != GunTypeBossB) isShaking = false;
    }
}

void EnemySprite::largeGun() {
    if (!isInFiringColumn()) return;
    float H = winHeight();
    if (gunPointCount == 16) {
        for (int i = 0; i < 16; ++i) {
            if (EnemyGun* g = gunAt(1 + i)) {
                g->missle(-1, ring16A(i), 90.0f - 22.5f * static_cast<float>(i), 0);
            }
        }
    } else {
        static constexpr float kFanAngles[] = {225.0f, 247.5f, 270.0f, 292.5f, 315.0f};
        // Each turn is 270 minus the angle above it, so the missile points along its path: 225
        // degrees gives 45. The two tables must stay in step.
        static constexpr float kFanTurns[] = {45.0f, 22.5f, 0.0f, -22.5f, -45.0f};
        for (int i = 0; i < 5; ++i) {
            if (EnemyGun* g = gunAt(1 + i)) g->missle(-1, polar(kFanAngles[i], H), kFanTurns[i], 0);
        }
    }
    // Ships up to id 5 fire single volleys 1 s apart, ids 6 to 10 fire bursts of two, higher ids
    // bursts of three.
    int volleys = enemyId <= 5 ? 1 : (enemyId <= 10 ? 2 : 3);
    if (burstEnds(fire.burstCount, fire.gate.delay, volleys, kLargeVolleyGap, kLargeBurstGap))
        ++volleyCount;
}

void EnemySprite::mediumGun() {
    if (!isInFiringColumn()) return;
    float H = winHeight();
    const loom::Vec2 dirs[2] = {polar(247.5f, H), polar(292.5f, H)};
    const float turns[2] = {22.5f, -22.5f};
    bool pair = enemyId == 2 || enemyId > 5;  // a V of two beams; the others fire to one side
    for (int i = 0; i < 2; ++i) {
        EnemyGun* g = gunAt(1 + i);
        if (!g) continue;
        // In a pair each gun takes its own direction. Otherwise both guns take the same one,
        // starting at index 1 (down to the right) and changing sides after each burst of six.
        int d = pair ? i : (fire.mediumSide ? 0 : 1);
        g->beamLong(-2, dirs[d], turns[d], 0);
    }
    if (burstEnds(fire.burstCount, fire.gate.delay, kMediumVolleys, kMediumVolleyGap,
                  kMediumBurstGap))
        fire.mediumSide = !fire.mediumSide;
}

void EnemySprite::RIPBOSS() {
    isAlive = false;
    setActive(false);
    // Ends the path, its pending restart and any shake. It must come before the runAction calls
    // below, which it would otherwise cancel too.
    stopAllActions();
    if (GameLayer* layer = getGameLayer()) {
        if (auto* blast =
                loom::Sprite::createWithSpriteFrameName("main_effect_explosion_boss_1.png")) {
            blast->setPosition(getPosition());
            // The blast belongs to the layer, not to the ship, so the ship's own shiver and fade
            // do not touch it.
            layer->addChild(blast, GameLayer::kTagEffect, GameLayer::kTagEffect);
            auto* frames =
                AnimateCreator::createAnimate("main_effect_explosion_boss_%d.png", 1, 19, 0.115f);
            blast->runAction(sequence({frames ? frames : delay(0), fadeOut(0.1f), removeSelf()}));
        }
    }
    runAction(repeatForever(sequence({moveBy(0.11f, {5, -5}), moveBy(0.11f, {-5, 5})})));
    // Runs beside the endless shiver above; the ship is fully faded after 2 s.
    runAction(sequence({delay(1.85f), fadeOut(0.15f)}));
    if (GameLayer* layer = getGameLayer()) layer->RIPLASTBOSS();
}
