// Stage reading, the waves and the per-frame stage step of GameLayer.
#include <cstdio>
#include <vector>

#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/StageReader.h"
#include "Game/StageRules.h"
#include "platform/log.h"
#include "render/tile_map.h"

namespace {

constexpr float kSmallShipScale = 0.7f;
constexpr float kFiringBottom = 0.25f;  // × H
constexpr float kHoldLine = 0.8f;       // × H
constexpr float kSpeedUpStep = 0.01f;
constexpr float kStageSpeedTop = 4.8f;
constexpr float kSlowDownStep = 0.05f;
constexpr float kBackSlowDownStep = 0.01f;

}  // namespace

// Any text other than "s" or "m", an empty one included, counts as large.
EnemySpriteType GameLayer::getTypeFromString(const std::string& type) {
    if (type == "s") return EnemySpriteTypeSmall;
    if (type == "m") return EnemySpriteTypeMedium;
    return EnemySpriteTypeLarge;
}

// Reads one group of ships, numbered from 1, into the field. Group 1 also loads the paths; later
// groups are read by stepShip() while the stage scrolls, so heights are taken relative to where
// the map stands now. A number out of range adds no ships but still releases the held path.
void GameLayer::createStage(int number) {
    heldMovePoint = -1;
    if (number < 1 || number > StageData::kGroupCount) return;
    loom::TileMap* map = getStageMap();
    float mapY = map ? map->getPositionY() : 0.0f;
    float ry = scaleRatio().y;

    const auto& ships = stageData->groups[static_cast<size_t>(number - 1)];
    for (size_t i = 0; i < ships.size(); ++i) {
        const StageShip& s = ships[i];
        EnemySpriteType t = getTypeFromString(s.type);
        GunType gun = static_cast<GunType>(s.gunType);
        // Names up to the base are ordinary ships; a higher name is a boss, numbered by what it
        // exceeds the base by.
        EnemySprite* ship = s.name <= StageShip::kBossNameBase
                                ? EnemySprite::create(s.name, t, gun)
                                : EnemySprite::createBoss(s.name - StageShip::kBossNameBase, gun);
        if (!ship) {
            loom::logLine(loom::LogLevel::Warn, "GameLayer",
                          "%s: object group Group%d: object %zu: no picture for ship %d, left out",
                          stageData->fileName.c_str(), number, i + 1, s.name);
            continue;
        }
        // Scale before measuring: the bounding box below must already have the reduced size, or
        // the ship would sit off its place.
        if (t == EnemySpriteTypeSmall) ship->setScale(kSmallShipScale);
        loom::Size size = ship->getBoundingBox().size;
        float y = s.y * ry + mapY;
        // The file gives a corner and the ship is placed by its centre. With s.y 1000, a ratio of
        // 1.2, the map at -300 and a ship 80 tall, y is 900 and the centre 940. Only the height is
        // scaled to the window.
        ship->setPosition(s.x + size.width / 2, y + size.height / 2);
        ship->setMovePoint(s.movePoint);
        ship->setMoveDirection(s.moveDirection);
        addEnemy(ship, t == EnemySpriteTypeLarge ? kTagLargeEnemy : kTagEnemy);
        // Such a ship marks the length of the stage, measured to the moment it reaches mid-window:
        // at height 5000 in a window 960 tall the distance is 4520. If several in a group match,
        // the last one counts.
        if (s.name % 5 == 0 && t == EnemySpriteTypeLarge) {
            distanceGauge.setTotalDistance(ship->getPositionY() - 0.5f * winSize.height);
        }
    }
    // Paths are loaded once and then scroll with the stage, so reading them again for a later
    // group would put them back at their starting heights. They must be in place before
    // startGroupPaths() looks them up.
    if (number == 1) readPaths();
    startGroupPaths(number);
}

void GameLayer::addEnemy(EnemySprite* ship, int z) {
    addChild(ship, z, z);
    enemies.add(ship);
}

void GameLayer::readPaths() {
    float ry = scaleRatio().y;
    movePointPaths.clear();
    movePointTimings.clear();
    for (const StagePath& path : stageData->paths) {
        loom::PointList* list = loom::PointList::create(path.points.size());
        for (loom::Vec2 p : path.points) list->points().push_back({p.x, p.y * ry});
        // Both lists grow together, so path number n is entry n - 1 in each.
        movePointPaths.emplace_back(list);
        movePointTimings.emplace_back(path.duration, path.delay);
    }
}

void GameLayer::startGroupPaths(int number) {
    for (int p : StageRules::forStage(stage).pathsStartedBy(number)) {
        if (p < 1 || p > static_cast<int>(movePointTimings.size())) continue;
        auto [duration, delay] = movePointTimings[static_cast<size_t>(p - 1)];
        runEnemyAction(p, duration, delay);
    }
}

// Sends the waiting ships of one path off in list order, each `delay` later than the one before:
// with 0.5 they start at 0, 0.5 and 1 s. Ships already under way are passed over and take up no
// slot.
void GameLayer::runEnemyAction(int movePoint, float duration, float delay) {
    if (movePoint < 1 || movePoint > static_cast<int>(movePointPaths.size())) return;
    loom::PointList* path = movePointPaths[static_cast<size_t>(movePoint - 1)].get();
    float acc = 0;
    for (EnemySprite* ship : enemies) {
        if (ship->getMovePoint() != movePoint || ship->getIsMoving()) continue;
        ship->setIsMoving(true);
        ship->moveWithPoint(path, duration, acc);
        acc += delay;
    }
}

// Takes an index from 0, not a path number, and does not check it; the caller keeps it in range.
void GameLayer::updateMovePoint(int index, float dy) {
    for (loom::Vec2& p : movePointPaths[static_cast<size_t>(index)]->points()) p.y += dy;
}

void GameLayer::updateStage() {
    if (loom::TileMap* map = getStageMap()) map->setPositionY(map->getPositionY() - stageSpeed);

    // A group read during the walk is walked after the listed ships in this same frame.
    enemies.walkWithJoiners([this](Ships::Handle ship) { stepShip(ship); });

    // Worked out after the walk, so a large ship that left in this frame already counts.
    bool bossWaits =
        getScore() >= kWarningPercent && largeShipsDone < kLargeShipsForWarning && !isWarningShown;
    for (size_t i = 0; i < movePointPaths.size(); ++i) {
        int index = static_cast<int>(i);
        // The path of a large ship or boss that has come down far enough stays still on the
        // screen. With no path held the value is -1, which gives -2 here and matches no index.
        if (index == heldMovePoint - 1) continue;
        // While the boss waits for the large ships, its path is carried up, not down.
        bool carriedUp = bossWaits && index == bossMovePoint - 1;
        updateMovePoint(index, carriedUp ? stageSpeed : -stageSpeed);
    }
    // Speed changes last, so the map, ships and paths of one frame all move by the same amount.
    updateSpeed();
}

void GameLayer::stepShip(Ships::Handle listed) {
    const float H = winSize.height;
    EnemySprite* ship = *listed;
    EnemySpriteType type = ship->getType();
    bool isLarge = type == EnemySpriteTypeLarge;
    // A wreck (the dead boss stays listed) must not kill the ship on its way out.
    if (ship->getIsAlive() && ship->getBox().intersects(player->getBox2())) {
        player->updateHPWithAttack(0);
    }
    ship->autoMove();
    // Ships without a path are fixed to the ground and sink with the map.
    if (ship->getMovePoint() == 0) ship->setPositionY(ship->getPositionY() - stageSpeed);
    float y = ship->getPositionY();
    // In a window 960 tall a living ship is active between 240 and 960, both ends excluded.
    if (ship->getIsAlive()) ship->setActive(kFiringBottom * H < y && y < H);
    if ((isLarge || type == EnemySpriteTypeBoss) && y < kHoldLine * H && ship->getIsAlive()) {
        heldMovePoint = ship->getMovePoint();
    }
    if (ship->getBoundingBox().maxY() < 0) {
        // Count before the alive flag is cleared below, or a large ship that escapes off the
        // bottom would not be counted here.
        if (isLarge && ship->getIsAlive()) ++largeShipsDone;
        ship->setIsAlive(false);
    }
    // The first time a large ship dips below the top edge it brings in the next group and a gun.
    // The showed flag limits this to once per ship, though the test runs every frame.
    if (group < StageData::kGroupCount && y < H && isLarge && !ship->getIsShowed()) {
        ship->setIsShowed(true);
        ++group;
        createStage(group);
        addGun();
    }
    if (y < H) isProgressRunning = true;
    // Keep this last: detaching may free the ship, so nothing may touch it afterwards. It leaves
    // the list first, so no freed pointer stays listed.
    if (!ship->getIsAlive() && type != EnemySpriteTypeBoss) {
        enemies.remove(listed);
        ship->removeFromParent(true);
    }
}

void GameLayer::updateSpeed() {
    // Both speeds rise by 0.01 a frame, so a gain of 1 takes about 100 frames. The test looks at
    // stageSpeed alone; once that reaches the top, backSpeed stops rising too.
    if (isSpeedingUp && stageSpeed < kStageSpeedTop) {
        stageSpeed += kSpeedUpStep;
        backSpeed += kSpeedUpStep;
    }
    if (isStageCleared) {
        if (stageSpeed > 0) {
            stageSpeed -= kSlowDownStep;
            backSpeed -= kBackSlowDownStep;
        } else {
            stageSpeed = 0;
            backSpeed = 0;
        }
    }
}
