// The keyboard's outline opens on BACK TO GAME at every pause, however the pause before it
// ended: a press on BACK TO GAME, the pause key, Esc, the pad's Start, or a move to
// another button first.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen_shots.h"

namespace {

using screens::Shot;

struct Box {
    int minX, minY, maxX, maxY;
    bool operator==(const Box&) const = default;
};

// The outline's light line is drawn in exactly this colour, above everything else.
std::optional<Box> outlineBox(const Shot& shot) {
    std::optional<Box> box;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = shot.at(x, y);
            if (p[0] != 255 || p[1] != 232 || p[2] != 64) continue;
            if (!box) box = Box{x, y, x, y};
            box->minX = std::min(box->minX, x);
            box->minY = std::min(box->minY, y);
            box->maxX = std::max(box->maxX, x);
            box->maxY = std::max(box->maxY, y);
        }
    }
    return box;
}

// Each pause ends another way; the shot of each is taken as it opens.
constexpr const char* kPauses[] = {
    "key Down, key Return",        // the first arrow shows the outline; Enter resumes
    "key p",                       // the pause key resumes
    "key Right, key p",            // moved to BACK TO TITLE, then resumed by key
    "key Escape",                  // Esc resumes
    "key Down, key Right, key p",  // moved to MORE APPS, then resumed
    "pad start",                   // the pad's Start resumes
};

// "key p" at 2.0: "2.0 key down p", and up 0.05 s later.
std::string press(double at, const std::string& what) {
    const size_t space = what.find(' ');
    return std::to_string(at) + " " + what.substr(0, space) + " down" + what.substr(space) + "\n" +
           std::to_string(at + 0.05) + " " + what.substr(0, space) + " up" + what.substr(space) +
           "\n";
}

TEST(PauseFocus, EveryPauseOpensOnBackToGame) {
    std::string input = press(1.0, "key Right");  // the start screen: the run begins
    std::vector<double> seconds;
    double at = 2.0;
    for (const char* pause : kPauses) {
        input += press(at, "key p");
        seconds.push_back(at + 0.3);
        double step = at + 0.4;
        for (std::string rest = pause; !rest.empty();) {
            const size_t comma = rest.find(", ");
            input += press(step, rest.substr(0, comma));
            rest = comma == std::string::npos ? "" : rest.substr(comma + 2);
            step += 0.2;
        }
        // The first pause opens before any key showed the outline: its Down shows it.
        if (seconds.size() == 1) seconds.push_back(at + 0.55);
        at += 2.0;
    }
    input += std::to_string(at) + " quit\n";
    std::string error;
    const std::vector<Shot> shots =
        screens::takeShots({"--stage", "1", "--seed", "3", "--invincible"}, seconds, error, input);
    ASSERT_EQ(error, "");
    ASSERT_EQ(shots.size(), seconds.size());

    EXPECT_FALSE(outlineBox(shots[0])) << "the outline shows before any key moved it";
    const std::optional<Box> first = outlineBox(shots[1]);
    ASSERT_TRUE(first) << "the first arrow shows no outline";
    // BACK TO GAME is the left one of the pair, above MORE APPS.
    EXPECT_LT(first->maxX, shots[1].width / 2);
    for (size_t i = 2; i < shots.size(); ++i) {
        const std::optional<Box> box = outlineBox(shots[i]);
        ASSERT_TRUE(box) << "pause " << i << " shows no outline";
        EXPECT_EQ(*box, *first) << "pause " << i << " opens on (" << box->minX << ", " << box->minY
                                << ")-(" << box->maxX << ", " << box->maxY
                                << "), not on BACK TO GAME";
    }
}

}  // namespace
