#pragma once

#include "Actors/EnemyPatternState.h"
#include "base/geometry.h"
#include "render/sprite.h"

namespace loom {
class PointList;
}

class EnemyGun;
class GameLayer;

enum EnemySpriteType : int {
    EnemySpriteTypeSmall = 0,
    EnemySpriteTypeMedium = 1,
    EnemySpriteTypeLarge = 2,
    EnemySpriteTypeBoss = 3,
};

// The stage file's "guntype"; values other than these act as the default.
enum GunType : int {
    GunTypeDefault = 1,
    GunTypeBossA = 4,
    GunTypeBossB = 5,
    GunTypeRocket = 7,
};

// Every enemy: small, medium and large ships, the rocket launchers and the boss,
// with their gun points, firing patterns, path movement, hits and death.
class EnemySprite : public loom::Sprite {
public:
    static EnemySprite* create(int enemyId, EnemySpriteType type, GunType gunType);
    // The boss with its boss number ("main_boss_%d.png").
    static EnemySprite* createBoss(int bossNumber, GunType gunType);
    bool initWithType(int id, EnemySpriteType spriteType, GunType gun);
    bool initBoss(int bossNumber, GunType gun);

    virtual int getMovePoint() const { return movePoint; }
    virtual void setMovePoint(int value) { movePoint = value; }
    virtual float getMoveDirection() const { return moveDirection; }
    virtual void setMoveDirection(float value) { moveDirection = value; }
    virtual bool getIsShowed() const { return isShowed; }
    virtual void setIsShowed(bool value) { isShowed = value; }
    virtual bool getIsMoving() const { return isMoving; }
    virtual void setIsMoving(bool value) { isMoving = value; }

    // Attaches an EnemyGun to every gun point (once).
    void addGun();
    // Schedules or unschedules the firing step.
    void setActive(bool active);
    void updateHPWithAttack(float damage);
    void RIP();
    void whiteBlink();
    loom::Rect getBox() const;
    // Sideways drift; a ship that drifts out at a side is done.
    void autoMove();
    // Follows the shared path from `delay` on, again every `duration` seconds
    // (once when duration is not positive).
    void moveWithPoint(loom::PointList* points, float duration, float delay);
    void gun();
    void rocket();
    void rocketFall(float dt);
    GameLayer* getGameLayer() const;
    void update(float dt) override;

    // Gates and volleys of the pattern shooters.
    void bossGunCreateSunBeam(float dt);
    void bossGunCreateSunBeamAndScale(float dt);
    void bossGunCreate1CircleBeam(float dt);
    void bossGunCreate2CircleBeamAndMissle(float dt);
    void bossGunCreate3LineMissle(float dt);
    void bossGunCreate3LineMissleAndMoveLeftRight(float dt);
    void bossGunCreateGridBeamAndMissle(float dt);
    void largeGunCreateSunMissle(float dt);
    void mediumGunCreateLineBeam(float dt);
    void bossGun(bool grow);
    void bossGun3(bool single);
    void bossGun2();
    void bossGun5();
    void bossGun4();
    void largeGun();
    void mediumGun();
    void bossShake(bool flag);
    void RIPBOSS();

    int getEnemyId() const { return enemyId; }
    EnemySpriteType getType() const { return type; }
    bool getIsAlive() const { return isAlive; }
    void setIsAlive(bool alive) { isAlive = alive; }
    float getHp() const { return hp; }
    int getVolleyCount() const { return volleyCount; }
    bool getIsGunAdded() const { return isGunAdded; }
    bool getIsRocketLauncher() const { return isRocketLauncher; }
    float getFireDelay() const { return fire.gate.delay; }

    // Gun point tags.
    static constexpr int kRingTagFirst = 21;
    static constexpr int kSideTagFirst = 41;
    static constexpr int kGridTagFirst = 61;

protected:
    EnemySprite() = default;

private:
    void initFields(int id, EnemySpriteType spriteType, GunType gun);
    void addGunPoint(int tag, loom::Vec2 position);
    EnemyGun* gunAt(int tag) const;
    // Ships fire only away from the side edges.
    bool isInFiringColumn() const;
    // Runs the gate's timer; true (and the timer started again) when the volley is due.
    static bool gateOpens(Gate& gate, float dt);
    // Lines of missiles falling straight down, or drifting apart.
    void fireLines(bool drifting);
    // Counts a volley of a burst and sets the wait before the next; true when the burst is
    // over (the longer wait set, the count started again).
    static bool burstEnds(int& count, float& delay, int volleys, float volleyGap, float burstGap);
    void bossCycle(float dt);
    void explode();

    int enemyId = 0;
    int gunPointCount = 0;
    bool isGunAdded = false;
    int movePoint = 0;
    float moveDirection = 0;
    bool isShowed = false;
    bool isMoving = false;
    EnemySpriteType type = EnemySpriteTypeSmall;
    float hp = 0;
    bool isAlive = true;
    GunType gunType = GunTypeDefault;
    FireState fire;
    SunState sun;
    CircleState circle;
    GridState grid;
    int ringGunCount = 0;
    int sideGunCount = 0;
    int gridGunCount = 0;
    bool isShaking = false;
    int volleyCount = 0;
    bool isRocketLauncher = false;
    bool isFiring = false;  // the firing step is scheduled
};
