/*
 * Builds enemy ships and runs them through firing, movement, hits and death. Setup gives a ship
 * its hit points and tagged, empty gun points; addGun later arms them, and needs the ship to be in
 * its layer already because the guns take its parent as their target. Once setActive has scheduled
 * it, update picks one pattern per frame from the ship's kind, and that pattern's gate decides
 * whether a volley leaves. Damage enters through updateHPWithAttack, which leads to RIP and the
 * explosion. isAlive ties these parts together: a dead ship takes no more damage.
 */
#include "Actors/EnemySprite.h"

#include <cstdio>

#include "Actors/EnemyGun.h"
#include "Game/GameLayer.h"
#include "Game/PlaySound.h"
#include "Utils/AnimateCreator.h"
#include "Utils/RandomHelper.h"
#include "actions/actions.h"
#include "core/controller.h"

namespace {

constexpr float kHpSmall = 15;
constexpr float kHpMedium = 200;
constexpr float kHpLarge = 300;
constexpr float kHpBoss = 1600;
constexpr float kFiringMargin = 10;  // ships fire only this far in from the sides
// A launcher's total for its whole life, counted in volleyCount.
constexpr int kRocketVolleys = 11;
constexpr int kRocketSkipPercent = 30;
constexpr float kRocketInterval = 1.0f;
constexpr int kAimedBeamPercent = 50;
constexpr float kBlinkSeconds = 0.07f;
constexpr uint8_t kBlinkOpacity = 120;

// How a ship type blows up: the scale of its three flames, where they appear and the sound. A
// point of {0.5, 0.1} is the middle of the width, just above the bottom edge.
struct Blast {
    float scale;
    loom::Vec2 points[3];  // fractions of the bounding box from its bottom-left corner
    const char* sound;
};

const Blast& blastOf(EnemySpriteType type) {
    static const Blast small{1.0f, {{0.1f, 0.9f}, {0.9f, 0.5f}, {0.5f, 0.1f}}, "SE_ExploS.mp3"};
    static const Blast medium{1.1f, {{0.2f, 0.8f}, {0.85f, 0.5f}, {0.5f, 0.1f}}, "SE_ExploM.mp3"};
    static const Blast large{1.2f, {{0.25f, 0.8f}, {0.85f, 0.5f}, {0.5f, 0.1f}}, "SE_ExploL.mp3"};
    if (type == EnemySpriteTypeSmall) return small;
    if (type == EnemySpriteTypeMedium) return medium;
    return large;
}

// Completes the frame name built in initWithType: id 3 with the medium type gives
// "main_enemy_3_m.png".
const char* suffixOf(EnemySpriteType type) {
    if (type == EnemySpriteTypeSmall) return "s";
    if (type == EnemySpriteTypeMedium) return "m";
    return "l";
}

using namespace loom::act;

}  // namespace

EnemySprite* EnemySprite::create(int enemyId, EnemySpriteType type, GunType gunType) {
    return loom::makePooled(new EnemySprite(), [&](EnemySprite& ship) {
        return ship.initWithType(enemyId, type, gunType);
    });
}

EnemySprite* EnemySprite::createBoss(int bossNumber, GunType gunType) {
    return loom::makePooled(new EnemySprite(),
                            [&](EnemySprite& ship) { return ship.initBoss(bossNumber, gunType); });
}

void EnemySprite::initFields(int id, EnemySpriteType spriteType, GunType gun) {
    enemyId = id;
    type = spriteType;
    gunType = gun;
    // A boss with the rocket gun type is no launcher and runs the default branch of bossCycle
    // instead.
    isRocketLauncher = gun == GunTypeRocket && spriteType != EnemySpriteTypeBoss;
}

bool EnemySprite::initWithType(int id, EnemySpriteType spriteType, GunType gun) {
    initFields(id, spriteType, gun);
    char frame[64];
    std::snprintf(frame, sizeof frame, "main_enemy_%d_%s.png", id, suffixOf(spriteType));
    if (!initWithSpriteFrameName(frame)) return false;

    // Gun points are placed by the size of the picture, so this has to follow the loading of the
    // frame.
    loom::Size size = getBoundingBox().size;
    loom::Vec2 middle{0.5f * size.width, 0.5f * size.height};
    switch (spriteType) {
        case EnemySpriteTypeSmall:
            hp = kHpSmall;
            gunPointCount = 1;
            // The negative height puts the muzzle a quarter of the ship's height below its lower
            // edge.
            addGunPoint(1, {0.5f * size.width, -0.25f * size.height});
            break;
        case EnemySpriteTypeMedium:
            hp = kHpMedium;
            gunPointCount = 2;
            addGunPoint(1, middle);
            addGunPoint(2, middle);
            break;
        default:
            hp = kHpLarge;
            // Ids 5, 10 and 14 get the full ring of 16, the other ids a fan of 5. The id < 14 test
            // keeps 15 out although it is a multiple of five. largeGun reads this count to choose
            // between ring and fan.
            gunPointCount = (id == 14 || (id < 14 && id % 5 == 0)) ? 16 : 5;
            for (int tag = 1; tag <= gunPointCount; ++tag) addGunPoint(tag, middle);
            if (id == 12) {
                sideGunCount = 3;
                addGunPoint(kSideTagFirst, {0.25f * size.width, middle.y});
                addGunPoint(kSideTagFirst + 1, {0.75f * size.width, middle.y});
                addGunPoint(kSideTagFirst + 2, middle);
            } else if (id == 13 || id == 15) {
                ringGunCount = 16;
                for (int i = 0; i < ringGunCount; ++i) addGunPoint(kRingTagFirst + i, middle);
            }
            break;
    }
    return true;
}

bool EnemySprite::initBoss(int bossNumber, GunType gun) {
    initFields(bossNumber, EnemySpriteTypeBoss, gun);
    char frame[64];
    std::snprintf(frame, sizeof frame, "main_boss_%d.png", bossNumber);
    if (!initWithSpriteFrameName(frame)) return false;
    hp = kHpBoss;

    loom::Size size = getBoundingBox().size;
    float midY = 0.5f * size.height;
    // Three close pairs, at the left, in the middle and at the right, as fractions of the width.
    static constexpr float kMainX[] = {0.15f, 0.21f, 0.47f, 0.53f, 0.79f, 0.85f};
    gunPointCount = 6;
    for (int i = 0; i < gunPointCount; ++i) addGunPoint(1 + i, {kMainX[i] * size.width, midY});
    ringGunCount = 16;
    for (int i = 0; i < ringGunCount; ++i)
        addGunPoint(kRingTagFirst + i, {0.5f * size.width, midY});
    sideGunCount = 3;
    addGunPoint(kSideTagFirst, {0.25f * size.width, midY});
    addGunPoint(kSideTagFirst + 1, {0.75f * size.width, midY});
    addGunPoint(kSideTagFirst + 2, {0.5f * size.width, midY});
    gridGunCount = 8;
    for (int j = 0; j < gridGunCount; ++j) {
        // Centres of eight equal columns: a width of 80 gives x = 5, 15, 25 and so on up to 75.
        addGunPoint(kGridTagFirst + j, {size.width / 8 * (0.5f + static_cast<float>(j)), midY});
    }
    return true;
}

// The tag is how gunAt and addGun find the point again, so the sets must not overlap: main points
// use 1 to 16 at most, the ring 21 to 36, the sides 41 to 43, the grid 61 to 68.
void EnemySprite::addGunPoint(int tag, loom::Vec2 position) {
    loom::Sprite* point = loom::Sprite::create();
    if (!point) return;
    point->setPosition(position);
    addChild(point, tag, tag);
}

// Callers test the result for null, so a pattern can run on a ship without guns: it fires nothing,
// but its bursts still count. The cast relies on only an EnemyGun being stored under this name.
// The static string saves building one per lookup.
EnemyGun* EnemySprite::gunAt(int tag) const {
    static const std::string name = EnemyGun::kName;
    loom::Node* point = getChildByTag(tag);
    return point ? static_cast<EnemyGun*>(point->getComponent(name)) : nullptr;
}

void EnemySprite::addGun() {
    if (isGunAdded) return;
    // Set before arming, so a point that fails below is skipped and not tried again by a later
    // call.
    isGunAdded = true;
    auto arm = [this](int first, int count) {
        for (int tag = first; tag < first + count; ++tag) {
            loom::Node* point = getChildByTag(tag);
            EnemyGun* gun = EnemyGun::create(type);
            if (!point || !gun || !point->addComponent(gun)) continue;
            gun->setMainLayer(getParent());
        }
    };
    arm(1, gunPointCount);
    arm(kRingTagFirst, ringGunCount);
    arm(kSideTagFirst, sideGunCount);
    arm(kGridTagFirst, gridGunCount);
}

// Gates and burst counts are left alone, so a ship switched off and on again goes on where it
// stopped in its pattern.
void EnemySprite::setActive(bool active) {
    // Called every frame by the stage step; the scheduler is touched only on a change.
    if (active == isFiring) return;
    isFiring = active;
    if (active) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}

void EnemySprite::update(float dt) {
    // Tested before the type, so a launcher of any size fires only rockets; its size still sets
    // its hit points, gun points and explosion.
    if (isRocketLauncher) {
        rocketFall(dt);
        return;
    }
    switch (type) {
        case EnemySpriteTypeBoss:
            bossCycle(dt);
            return;
        case EnemySpriteTypeMedium:
            mediumGunCreateLineBeam(dt);
            return;
        case EnemySpriteTypeLarge:
            largeGunCreateSunMissle(dt);
            return;
        case EnemySpriteTypeSmall:
            break;
    }
    if (gateOpens(fire.gate, dt)) gun();
}

// Tests x only, both limits included: in a window 480 wide a ship may fire from x = 10 to x = 470,
// at whatever height.
bool EnemySprite::isInFiringColumn() const {
    float x = getPositionX();
    return x >= kFiringMargin &&
           x <= loom::Controller::instance().getWinSize().width - kFiringMargin;
}

void EnemySprite::gun() {
    if (!isInFiringColumn()) return;
    float H = loom::Controller::instance().getWinSize().height;
    for (int tag = 1; tag <= gunPointCount; ++tag) {
        EnemyGun* g = gunAt(tag);
        if (!g) continue;
        // Drawn for each gun and volley: 50 or less aims at the ship, more sends the beam straight
        // down.
        if (RandomHelper::getRandPercent() <= kAimedBeamPercent) {
            g->beamToPlayer();
        } else {
            g->beam(1.75f, {0, -H}, false, 0, 0);
        }
    }
    // Half-second steps: a draw of 3 waits 1.5 s, a draw of 5 waits 2.5 s.
    fire.gate.delay = static_cast<float>(RandomHelper::getRandInt(3, 6)) * 0.5f;
}

// A skipped turn has already restarted the gate, so it costs one full wait. Until the first volley
// the delay is still 0 and a skip is retried on the next step; after it, turns are a second apart.
void EnemySprite::rocketFall(float dt) {
    if (!gateOpens(fire.gate, dt)) return;
    if (RandomHelper::getRandPercent() <= kRocketSkipPercent) return;
    rocket();
}

void EnemySprite::rocket() {
    // A turn outside the firing column uses up none of the 11 volleys.
    if (volleyCount >= kRocketVolleys || !isInFiringColumn()) return;
    for (int tag = 1; tag <= gunPointCount; ++tag) {
        if (EnemyGun* g = gunAt(tag)) g->rocketToPlayer();
    }
    fire.gate.delay = kRocketInterval;
    ++volleyCount;
}

// Moves by moveDirection per call, not per second, so the speed depends on how often it is called.
// A ship above the top edge waits there. It is out once it is past the edge by half its width: 40
// wide in a 480 window means x above 500. The large-ship count reads isAlive before it is cleared,
// so a ship is counted once.
void EnemySprite::autoMove() {
    loom::Size win = loom::Controller::instance().getWinSize();
    if (moveDirection == 0 || getPositionY() > win.height) return;
    float x = getPositionX() + moveDirection;
    setPositionX(x);
    float halfWidth = getBoundingBox().size.width / 2;
    bool out =
        (moveDirection > 0 && x > win.width + halfWidth) || (moveDirection < 0 && x < -halfWidth);
    if (!out) return;
    // A large ship that leaves at a side is done with, like one that scrolls out below.
    if (isAlive && type == EnemySpriteTypeLarge) {
        if (GameLayer* layer = getGameLayer()) layer->addLargeShipDone();
    }
    isAlive = false;
}

void EnemySprite::moveWithPoint(loom::PointList* points, float duration, float delay) {
    // The parameter hides the action function of the same name, hence the qualified call.
    runAction(sequence({loom::act::delay(delay), splineTo(duration, points, 0)}));
    // Without a positive duration the path would restart every frame: run it once.
    if (duration <= 0) return;
    // The reference held by the callback keeps the points alive until the next run. With duration
    // 4 and delay 1, the callback fires at 4 s and the next run starts at 5 s, just as the first
    // one ends.
    loom::RefPtr<loom::PointList> path(points);
    runAction(sequence({loom::act::delay(duration), call([this, path, duration, delay] {
                            moveWithPoint(path.get(), duration, delay);
                        })}));
}

// A small ship has 15 points: hits of 5 leave 10, 5 and 0, and the fourth hit destroys it.
void EnemySprite::updateHPWithAttack(float damage) {
    if (!isAlive) return;
    // The check comes before the subtraction: death on the hit that finds hp at or below 0.
    if (hp <= 0) {
        whiteBlink();
        RIP();
        return;
    }
    hp -= damage;
    whiteBlink();
}

void EnemySprite::whiteBlink() {
    // Restores full opacity first, so a hit during an earlier blink does not start from a
    // half-faded ship.
    setOpacity(255);
    runAction(sequence({fadeTo(kBlinkSeconds, kBlinkOpacity), fadeTo(kBlinkSeconds, 255)}));
}

// The hit box is 90% of the width and 85% of the height, centred on the position. A 100 by 100
// ship at (200, 300) is hit from x = 155 to 245 and y = 257.5 to 342.5.
loom::Rect EnemySprite::getBox() const {
    loom::Vec2 p = getPosition();
    loom::Size s = getBoundingBox().size;
    return {p.x - 0.45f * s.width, p.y - 0.425f * s.height, 0.9f * s.width, 0.85f * s.height};
}

// Has no check of its own for a ship already dead; updateHPWithAttack makes it. A second call
// would count a large ship twice.
void EnemySprite::RIP() {
    if (type == EnemySpriteTypeBoss) {
        RIPBOSS();
        playSoundOnce("SE_ExploL.mp3");
        // Must follow RIPBOSS, whose stopAllActions would cancel these two later sounds at 0.5 s
        // and 1 s.
        runAction(sequence({loom::act::delay(0.5f), call([] { playSoundOnce("SE_ExploL.mp3"); }),
                            loom::act::delay(0.5f), call([] { playSoundOnce("SE_ExploL.mp3"); })}));
        return;
    }
    const Blast& blast = blastOf(type);
    playSoundOnce(blast.sound);
    isAlive = false;
    setActive(false);
    setVisible(false);
    if (type == EnemySpriteTypeLarge) {
        if (GameLayer* layer = getGameLayer()) layer->addLargeShipDone();
    }
    explode();
}

// The flames go into the layer because RIP has just hidden the ship. They start 0.1 s apart.
void EnemySprite::explode() {
    GameLayer* layer = getGameLayer();
    if (!layer) return;
    const Blast& blast = blastOf(type);
    loom::Rect box = getBoundingBox();
    for (int i = 0; i < 3; ++i) {
        loom::Sprite* flame =
            loom::Sprite::createWithSpriteFrameName("main_effect_explosion_1.png");
        if (!flame) return;
        flame->setScale(blast.scale);
        loom::Vec2 at = blast.points[i];
        // Turns the fractions into layer coordinates: {0.1, 0.9} in a 40 by 40 box with its corner
        // at (100, 200) gives (104, 236).
        flame->setPosition(box.minX() + at.x * box.size.width, box.minY() + at.y * box.size.height);
        layer->addChild(flame, GameLayer::kTagEffect, GameLayer::kTagEffect);
        auto* frames = AnimateCreator::createAnimate("main_effect_explosion_%d.png", 1, 6, 0.1f);
        flame->runAction(
            sequence({loom::act::delay(0.1f * static_cast<float>(i)),
                      frames ? frames : loom::act::delay(0), fadeOut(0.1f), removeSelf()}));
    }
}

GameLayer* EnemySprite::getGameLayer() const {
    return loom::nodeCast<GameLayer>(getParent());
}
