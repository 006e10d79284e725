// Medium and large ships' bursts: how many volleys, how many shots in each, which way
// they point and how far apart they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "core/scene.h"
#include "play_test.h"

namespace {

constexpr int kTicksPerSecond = 60;
constexpr float kBurstGap = 1.0f;

// The shots that appeared in one tick, by their rotation (clockwise, 0 pointing down).
struct Volley {
    int tick = 0;
    std::vector<float> rotations;  // sorted
};

std::vector<float> sorted(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values;
}

const std::vector<float> kDownRight{-22.5f, -22.5f};
const std::vector<float> kDownLeft{22.5f, 22.5f};
const std::vector<float> kVee{-22.5f, 22.5f};
const std::vector<float> kFan{-45.0f, -22.5f, 0.0f, 22.5f, 45.0f};

std::vector<float> ring16() {
    std::vector<float> r;
    for (int i = 0; i < 16; ++i) r.push_back(90.0f - 22.5f * static_cast<float>(i));
    return sorted(r);
}

struct BurstCase {
    const char* name;
    EnemySpriteType type;
    int enemyId;
    int volleysPerBurst;
    float volleyGap;                                 // seconds between volleys of a burst
    std::vector<std::vector<float>> burstRotations;  // the first two bursts
};

class PatternTest : public PlayTest, public ::testing::WithParamInterface<BurstCase> {
protected:
    // The ship alone in a plain field (its shots neither hit nor retire), firing for `ticks`.
    std::vector<Volley> fire(int ticks) {
        loom::Scene* root = runEmptyScene();
        loom::Node* field = loom::Node::create();
        root->addChild(field);
        EnemySprite* ship =
            EnemySprite::create(GetParam().enemyId, GetParam().type, GunTypeDefault);
        if (!ship) return {};
        ship->setPosition(160, 400);
        field->addChild(ship);
        ship->addGun();
        ship->setActive(true);
        std::set<loom::Node*> seen;
        std::vector<loom::RefPtr<loom::Node>> keep;  // no address is reused while counting
        std::vector<Volley> volleys;
        for (int t = 1; t <= ticks; ++t) {
            tick();
            Volley v{t, {}};
            for (loom::Node* child : field->getChildren()) {
                if (!dynamic_cast<EnemyBullet*>(child) || !seen.insert(child).second) continue;
                keep.emplace_back(child);
                v.rotations.push_back(child->getRotation());
            }
            if (!v.rotations.empty()) volleys.push_back({t, sorted(v.rotations)});
        }
        return volleys;
    }
};

TEST_P(PatternTest, BurstsComeWithTheirShotsDirectionsAndGaps) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    const BurstCase& c = GetParam();
    const std::vector<Volley> volleys = fire(4 * kTicksPerSecond);
    const size_t perBurst = static_cast<size_t>(c.volleysPerBurst);
    ASSERT_GE(volleys.size(), 2 * perBurst);
    EXPECT_EQ(volleys[0].tick, 1);  // every gate starts open
    for (size_t k = 0; k < 2 * perBurst; ++k) {
        SCOPED_TRACE(k);
        const std::vector<float>& expected = c.burstRotations[k / perBurst];
        ASSERT_EQ(volleys[k].rotations.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(volleys[k].rotations[i], expected[i], 1e-3f);
        }
        if (k + 1 == 2 * perBurst) break;
        // A gate opens once its timer has passed the delay: within a frame of it.
        const float gap = (k + 1) % perBurst == 0 ? kBurstGap : c.volleyGap;
        EXPECT_NEAR(volleys[k + 1].tick - volleys[k].tick, gap * kTicksPerSecond, 1.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ships, PatternTest,
    ::testing::Values(
        // One-sided mediums start to the right and change sides every burst.
        BurstCase{"MediumOneSided", EnemySpriteTypeMedium, 3, 6, 0.1f, {kDownRight, kDownLeft}},
        BurstCase{"MediumVee", EnemySpriteTypeMedium, 2, 6, 0.1f, {kVee, kVee}},
        BurstCase{"LargeRing", EnemySpriteTypeLarge, 10, 2, 0.35f, {ring16(), ring16()}},
        BurstCase{"LargeThreeFans", EnemySpriteTypeLarge, 11, 3, 0.35f, {kFan, kFan}},
        BurstCase{"LargeOneFan", EnemySpriteTypeLarge, 1, 1, 0.35f, {kFan, kFan}}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
