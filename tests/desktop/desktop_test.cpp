// The desktop program's pieces that need no real window: options, the content
// folder, screenshot names, the script reader, the frame layout and the window's
// input (on SDL's dummy video driver).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/controller.h"
#include "data_dir.h"
#include "engine_setup.h"
#include "frame_layout.h"
#include "graphics/sdl_renderer.h"
#include "hidden_window.h"
#include "options.h"
#include "script.h"
#include "temp_folder.h"
#include "window_input.h"

namespace {

TEST(Options, GoodLinesSetWhatTheySay) {
    // Both ways of giving a value are covered: "--script=s.txt" carries it after the equals sign,
    // the other options take it from the next argument.
    auto parsed =
        parseOptions({"--headless", "--frame", "1080x1920", "--script=s.txt", "--seed", "7",
                      "--max-seconds", "2.5", "--stage", "3", "--autoplay", "--invincible",
                      "--log-level", "debug", "--log-host", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(parsed) << parsed.error();
    const Options& o = parsed.value();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frame.width, 1080);
    EXPECT_EQ(o.frame.height, 1920);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.maxSeconds, 2.5);
    EXPECT_EQ(o.stage, 3);
    EXPECT_TRUE(o.autoplay && o.invincible && o.logHost);
    EXPECT_EQ(o.logLevel, loom::LogLevel::Debug);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // Defaults.
    auto none = parseOptions({});
    // An empty command line is valid. The frame and the window have separate default sizes, so
    // both are checked.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value().headless);
    EXPECT_EQ(none.value().frame.width, 640);
    EXPECT_EQ(none.value().frame.height, 1136);
    EXPECT_EQ(none.value().window.width, 540);
    EXPECT_EQ(none.value().window.height, 960);
}

TEST(Options, BadLinesSayWhichOptionAndWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a part of the error, not the whole of it. "--window" stands last, so there
    // is no next argument to take as its value. "inf" and "nan" have rows of their own because the
    // usual number parsers, such as strtod, accept them as numbers.
    const Case cases[] = {
        {{"--jump"}, "unknown option \"--jump\""},
        {{"--frame", "640"}, "--frame \"640\": expected WxH"},
        {{"--frame", "0x0"}, "--frame \"0x0\": expected WxH"},
        {{"--window"}, "--window needs a value"},
        {{"--stage", "4"}, "--stage \"4\": expected 1, 2 or 3"},
        {{"--seed", "-1"}, "--seed \"-1\""},
        {{"--max-seconds", "soon"}, "--max-seconds \"soon\""},
        {{"--max-seconds", "inf"}, "--max-seconds \"inf\": expected seconds of game time"},
        {{"--max-seconds", "-inf"}, "--max-seconds \"-inf\""},
        {{"--max-seconds", "nan"}, "--max-seconds \"nan\""},
        {{"--max-seconds", "0"}, "--max-seconds \"0\""},
        {{"--max-seconds", "-1"}, "--max-seconds \"-1\""},
        {{"--log-level", "loud"}, "expected debug, info, warn or error"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        auto parsed = parseOptions(c.args);
        // Asking for error() makes sense only after a failed parse, so a line that is wrongly
        // accepted ends the test here.
        ASSERT_FALSE(parsed) << c.args[0];
        EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
    }
}

TEST(Options, HeadlessRunsThatNothingEndsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        bool endless;
    };
    // One thing that ends the run is enough: a script, a time limit or a replay to verify.
    // Autoplay counts only together with a stage; alone, it still leaves the run endless.
    const Case cases[] = {
        {{"--headless"}, true},
        // The stage's start screen waits for a touch.
        {{"--headless", "--stage", "2"}, true},
        {{"--headless", "--stage", "2", "--autoplay"}, false},
        {{"--headless", "--autoplay"}, true},
        {{"--headless", "--script", "s.txt"}, false},
        {{"--headless", "--max-seconds", "3"}, false},
        {{"--headless", "--verify-replay", "r.brvr"}, false},
    };
    for (const Case& c : cases) {
        auto parsed = parseOptions(c.args);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(runsUntilStopped(parsed.value()), c.endless) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, HelpNamesEveryOption) {
    const std::string help = usageText();
    for (const char* name :
         {"--headless", "--frame", "--window", "--resources", "--data-dir", "--script",
          "--max-seconds", "--seed", "--log-level", "--log-host", "--version", "--help", "--stage",
          "--autoplay", "--invincible", "--replay", "--verify-replay"}) {
        // A plain substring search is enough, as no name in the list is part of another:
        // "--verify-replay" has a single hyphen before "replay", so it cannot stand in for
        // "--replay".
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

TEST(Resources, OnlyAFolderWithTheGamesFoldersIsContent) {
    namespace fs = std::filesystem;
    const loom::test::TempFolder folder;
    const std::string& root = folder.path();
    // A single one of the game's folders is enough to be accepted; the other four are absent here.
    fs::create_directories(root + "/content/images");
    fs::create_directories(root + "/empty");
    // Here images/ lies one level too deep, under Resources/. The folder must still be refused,
    // which shows that the search does not go down into subfolders.
    fs::create_directories(root + "/elsewhere/Resources/images");
    struct Case {
        const char* folder;
        const char* error;  // null: accepted
    };
    const Case cases[] = {
        {"content", nullptr},
        {"empty", "/empty: no game content (none of particle/, images/, stages/, fonts/, sounds/)"},
        {"elsewhere", "/elsewhere: no game content"},
        {"nowhere", "resources folder not found: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Options options;
        options.resources = root + "/" + c.folder;
        auto found = findResources(options);
        // A null error marks the folder that must be accepted, and the path then comes back just
        // as it was given.
        if (!c.error) {
            ASSERT_TRUE(found) << found.error();
            EXPECT_EQ(found.value(), options.resources);
        } else {
            ASSERT_FALSE(found);
            EXPECT_NE(found.error().find(c.error), std::string::npos) << found.error();
            // The path must be in the message too, so that the user sees which folder was tried.
            EXPECT_NE(found.error().find(options.resources), std::string::npos) << found.error();
        }
    }
}

TEST(Screenshots, ShotsWithinOneSecondKeepEachOther) {
    namespace fs = std::filesystem;
    const loom::test::TempFolder shots;
    const std::string& folder = shots.path();
    // The time is taken once and used for all three names. Asking the clock in the loop could
    // cross into the next second, and then the names would differ without a suffix.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    for (int i = 0; i < 3; ++i) {
        const std::string path = screenshotPath(folder, now);
        EXPECT_FALSE(fs::exists(path)) << path;
        // The file has to exist before the next round, because a name counts as taken once its
        // file is in the folder. The temporary stream closes at the end of this statement.
        std::ofstream(path) << "png";
        taken.push_back(fs::path(path).filename().string());
    }
    // The pattern stands in for its length, 27 characters. ASSERT, because the substr below takes
    // 4 from the size, which would wrap around for a shorter name.
    ASSERT_EQ(taken[0].size(), std::string("brevlin-YYYYMMDD-HHMMSS.png").size()) << taken[0];
    EXPECT_EQ(taken[0].rfind("brevlin-", 0), 0u) << taken[0];
    // Without ".png". The suffix goes between this stem and the extension, and counting starts at
    // 2 because the first shot has no number.
    const std::string stem = taken[0].substr(0, taken[0].size() - 4);
    EXPECT_EQ(taken[1], stem + "-2.png");
    EXPECT_EQ(taken[2], stem + "-3.png");
}

TEST(Script, CommandsComeInTimeOrderAtTheirTick) {
    // The quit line comes first in the text but must come out last: the result is sorted by time,
    // not by line. Blank lines and anything after a "#" give no command.
    auto script = parseScript(
        "# a comment line\n"
        "2 quit\n"
        "0.5 tap 160 284   # the start button\n"
        "\n"
        "1 down 10 20.5\n"
        "1 move 11 21\n"
        "1.01 up 11 21\n"
        "1.5 background\n"
        "1.75 foreground\n"
        "1.9 shot out.png\n",
        "s.txt");
    ASSERT_TRUE(script) << script.error();
    using K = ScriptCommand::Kind;
    // Times become ticks at 60 a second: 0.5 gives 30 and 1.75 gives 105. 1.01 is 60.6 ticks and
    // comes out as 61, so the fraction is not simply cut off. The two commands at tick 60 keep
    // their order in the text; a move ahead of its down would have no touch to move.
    const std::vector<std::pair<uint64_t, K>> expected = {
        {30, K::Tap},        {60, K::Down},        {60, K::Move},  {61, K::Up},
        {90, K::Background}, {105, K::Foreground}, {114, K::Shot}, {120, K::Quit}};
    // The size is asserted first, since the loop and the lines after it index into the result.
    ASSERT_EQ(script.value().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.value()[i].tick, expected[i].first) << i;
        EXPECT_EQ(script.value()[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ(script.value()[1].point, loom::Vec2(10, 20.5f));
    EXPECT_EQ(script.value()[6].file, "out.png");
}

TEST(Script, KeyAndPadCommandsCarrySdlNames) {
    // Words are split at spaces, so a key name of two words is written with an underscore:
    // Left_Shift stands for SDL's "Left Shift".
    auto script = parseScript(
        "1 key down Right\n"
        "1 key up z\n"
        "1 key down Left_Shift\n"
        "2 pad down start\n"
        "2 pad up dpleft\n"
        "3 pad axis lefty -0.5\n",
        "s.txt");
    ASSERT_TRUE(script) << script.error();
    using K = ScriptCommand::Kind;
    struct Expected {
        K kind;
        // What the number means depends on the kind: an SDL keycode, a controller button or a
        // controller axis. An axis has no pressed state and leaves that flag false; its position
        // is in value.
        int code;
        bool pressed;
    };
    const Expected expected[] = {
        {K::Key, SDLK_RIGHT, true},
        {K::Key, SDLK_z, false},
        {K::Key, SDLK_LSHIFT, true},
        {K::Pad, SDL_CONTROLLER_BUTTON_START, true},
        {K::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false},
        {K::PadAxis, SDL_CONTROLLER_AXIS_LEFTY, false},
    };
    ASSERT_EQ(script.value().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(script.value()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(script.value()[i].code, expected[i].code) << i;
        EXPECT_EQ(script.value()[i].pressed, expected[i].pressed) << i;
    }
    EXPECT_EQ(script.value()[5].value, -0.5f);
}

TEST(Script, ErrorsNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0 tap 1 1\n0 tap 1 1\n1 jump\n", "s.txt:3: unknown command \"jump\""},
        {"soon quit\n", "s.txt:1: expected a time in seconds, got \"soon\""},
        {"-1 quit\n", "s.txt:1: expected a time"},
        {"1\n", "s.txt:1: a command must follow the time"},
        {"# x\n1 tap 5\n", "s.txt:2: expected \"SECONDS tap X Y\""},
        {"1 move a b\n", "s.txt:1: \"move\" needs X and Y in points"},
        {"1 shot\n", "s.txt:1: expected \"SECONDS shot FILE.png\""},
        {"1 quit now\n", "s.txt:1: expected \"SECONDS quit\""},
        {"1 key down Hyper\n", "s.txt:1: unknown key \"Hyper\""},
        {"1 key press z\n", "s.txt:1: expected \"SECONDS key down|up NAME\""},
        {"1 pad down x y\n", "s.txt:1: expected \"SECONDS pad down|up BUTTON\""},
        {"1 pad up jump\n", "s.txt:1: unknown pad button \"jump\""},
        {"1 pad axis twist 0\n", "s.txt:1: unknown pad axis \"twist\""},
        {"1 pad axis leftx 1.5\n", "s.txt:1: a pad axis takes a value from -1 to 1"},
    };
    for (const Case& c : cases) {
        auto script = parseScript(c.text, "s.txt");
        ASSERT_FALSE(script) << c.text;
        EXPECT_NE(script.error().find(c.message), std::string::npos) << script.error();
    }
}

TEST(FrameLayout, WideWindowsShowACentred3To4FrameAndResizesKeepItsShape) {
    struct Case {
        int w, h;
        PixelRect frame;
    };
    // A window wider than 3:4 gets a frame of full height and three quarters of that in width,
    // with the rest shared between two bars: 1080 high gives 810 wide, and (1920 - 810) / 2 leaves
    // 555 on the left. A narrower window is used whole.
    const Case starts[] = {
        {540, 960, {0, 0, 540, 960}},       // portrait: all of it
        {768, 1024, {0, 0, 768, 1024}},     // exactly 3:4
        {1920, 1080, {555, 0, 810, 1080}},  // landscape monitor
        {1000, 1000, {125, 0, 750, 1000}},
    };
    for (const Case& c : starts) EXPECT_EQ(startFrame(c.w, c.h), c.frame) << c.w << "x" << c.h;
    // A 540 × 960 frame in a window made wider, then taller.
    EXPECT_EQ(fitFrame(1000, 960, 540, 960), (PixelRect{230, 0, 540, 960}));
    // The width allows no larger scale than 1, so the extra height becomes bars: (1200 - 960) / 2
    // = 120 above and below.
    EXPECT_EQ(fitFrame(540, 1200, 540, 960), (PixelRect{0, 120, 540, 960}));
}

TEST(FrameLayout, PixelsBecomeDesignPointsAndTheBarsAreNotTheFrame) {
    const PixelRect frame{555, 0, 810, 1080};  // 320 points wide: 2.53 pixels a point
    const float perPoint = 810.0f / 320.0f;
    // Window pixels count down from the top, design points up from the bottom. Row 1079 is the
    // last of 1080, so it lies one pixel above the bottom edge, about 0.4 points; column 555 is
    // the frame's first and gives x 0.
    auto bottomLeft = frameToDesign(frame, 320, 555, 1079);
    ASSERT_TRUE(bottomLeft);
    EXPECT_NEAR(bottomLeft->x, 0, 0.01);
    EXPECT_NEAR(bottomLeft->y, 1 / perPoint, 0.01);
    auto middle = frameToDesign(frame, 320, 555 + 405, 540);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, 160, 0.01);
    EXPECT_NEAR(middle->y, 540 / perPoint, 0.01);
    EXPECT_FALSE(frameToDesign(frame, 320, 554, 500));   // left bar
    // The right edge is exclusive: 555 + 810 = 1365 is already the first column of the bar.
    EXPECT_FALSE(frameToDesign(frame, 320, 1365, 500));  // right bar
    // A held touch dragged onto a bar stays on the frame's edge.
    const loom::Vec2 edge = frameToDesignClamped(frame, 320, 1800, -50);
    // Both coordinates are clamped on their own: 1800 is right of the frame and gives the full 320
    // points, -50 is above it and gives the top, 1080 / 2.53 or about 427 points.
    EXPECT_NEAR(edge.x, 320, 0.01);
    EXPECT_NEAR(edge.y, 1080 / perPoint, 0.01);
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y going down, not as
// pixels. The device matters for SDL_MOUSE_TOUCHID, which marks a finger event that SDL made from
// the mouse.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_Event is a union, so the fields filled in must be those of the event's type: motion for a
// move, button for a press or release. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL
// made from a touch.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// An 800 × 1136 window with the 640-pixel frame in the middle (80-pixel bars): every
// touchscreen finger and the left button are touches, each a finger of its own, in
// design points.
TEST(WindowInput, EveryFingerAndTheLeftButtonAreTouchesOfTheirOwn) {
    const loom::test::HiddenWindow hidden(800, 1136);
    loom::SdlRenderer* renderer = hidden.renderer();
    ASSERT_TRUE(renderer) << SDL_GetError();
    EXPECT_STREQ(renderer->getDriverName(), "software");
    // The bars are 80 pixels on each side: 80 + 640 + 80 = 800.
    renderer->setViewport({80, 0, 640, 1136});
    {
        loom::Controller& controller = loom::Controller::instance();
        controller.setFrameSize({640, 1136});
        // The width stays at 320 points, so a point is 2 pixels and the 1136-pixel frame is 568
        // points high, not 480. A finger at (0.5, 0.5) is at pixel (400, 568), which gives x (400
        // - 80) / 2 = 160 and y (1136 - 568) / 2 = 284.
        controller.setDesignSizeFixedWidth({320, 480});
        struct Seen {
            loom::TouchPhase phase;
            loom::Vec2 point;
            // Rows that leave the finger out expect number 0.
            int finger = 0;
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> seen;
        // The lambda holds a reference to the local list, so the observer has to be taken off
        // again before the list goes out of scope.
        controller.setTouchObserver([&](loom::TouchPhase phase, loom::Vec2 point, int finger) {
            seen.push_back({phase, point, finger});
        });

        using P = loom::TouchPhase;
        struct Step {
            const char* what;
            SDL_Event event;
            std::vector<Seen> expected;
        };
        // The steps share one WindowInput and build on each other, so their order matters. A new
        // touch takes the lowest free number: finger 7 gets 0, finger 8 gets 1 and the button 2.
        // When finger 7 lifts, finger 8 keeps its 1, and the next touch down takes 0 again. The
        // last rows leave finger 9 and the button held for the cancel that follows.
        const Step steps[] = {
            {"finger down", fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f), {{P::Began, {160, 284}}}},
            {"second finger down",
             fingerEvent(SDL_FINGERDOWN, 8, 0.25f, 0.25f),
             {{P::Began, {60, 426}, 1}}},
            {"left button while fingers hold",
             mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 568),
             {{P::Began, {160, 284}, 2}}},
            {"its release", mouseEvent(SDL_MOUSEBUTTONUP, 400, 568), {{P::Ended, {160, 284}, 2}}},
            {"second finger moves",
             fingerEvent(SDL_FINGERMOTION, 8, 0.5f, 0.25f),
             {{P::Moved, {160, 426}, 1}}},
            {"finger moves",
             fingerEvent(SDL_FINGERMOTION, 7, 0.6f, 0.25f),
             {{P::Moved, {200, 426}}}},
            {"finger up", fingerEvent(SDL_FINGERUP, 7, 0.6f, 0.25f), {{P::Ended, {200, 426}}}},
            {"the second finger goes on after the first lifted",
             fingerEvent(SDL_FINGERMOTION, 8, 0.5f, 0.5f),
             {{P::Moved, {160, 284}, 1}}},
            {"a finger down again takes the free number",
             fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
             {{P::Began, {160, 284}}}},
            {"second finger up",
             fingerEvent(SDL_FINGERUP, 8, 0.5f, 0.5f),
             {{P::Ended, {160, 284}, 1}}},
            {"finger up again", fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.5f), {{P::Ended, {160, 284}}}},
            {"the mouse's copy of a finger",
             fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
             {}},
            {"left button on the bar", mouseEvent(SDL_MOUSEBUTTONDOWN, 40, 500), {}},
            {"its release", mouseEvent(SDL_MOUSEBUTTONUP, 40, 500), {}},
            {"right button", mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 568, SDL_BUTTON_RIGHT), {}},
            {"a finger's mouse copy",
             mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 568, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
             {}},
            {"left button", mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 568), {{P::Began, {160, 284}}}},
            {"dragged off the frame: held at its edge",
             mouseEvent(SDL_MOUSEMOTION, 0, 0),
             {{P::Moved, {0, 568}}}},
            {"a finger while the button holds",
             fingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
             {{P::Began, {160, 284}, 1}}},
            {"left button up", mouseEvent(SDL_MOUSEBUTTONUP, 0, 0), {{P::Ended, {0, 568}}}},
            {"left button again",
             mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 568),
             {{P::Began, {160, 284}}}},
        };
        WindowInput input(hidden.window(), *renderer);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            seen.clear();
            // True is expected even for events that deliver no touch, such as the right button or
            // a press on the bar.
            EXPECT_TRUE(input.handle(step.event));
            EXPECT_EQ(seen, step.expected);
        }
        seen.clear();
        input.cancel();  // the window lost focus
        // Held fingers are cancelled before the button, although the button has the lower number
        // here. Each is cancelled at its last point.
        EXPECT_EQ(seen,
                  (std::vector<Seen>{{P::Cancelled, {160, 284}, 1}, {P::Cancelled, {160, 284}}}));

        // The keys' finger coming down after the button takes over, even once it has
        // lifted again: the button's touch is cancelled at its next event and followed
        // no further.
        EXPECT_TRUE(input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 568)));
        // Handed straight to the controller, past WindowInput, the way touches from another input
        // arrive. The number is 1 because the button, pressed after the cancel freed both numbers,
        // holds 0.
        controller.deliverTouch(P::Began, {100, 100}, 1);
        controller.deliverTouch(P::Ended, {100, 100}, 1);
        // Drops the button's own start and the two direct touches, so that what is left comes from
        // the next two events.
        seen.clear();
        EXPECT_TRUE(input.handle(mouseEvent(SDL_MOUSEMOTION, 420, 568)));
        EXPECT_TRUE(input.handle(mouseEvent(SDL_MOUSEBUTTONUP, 420, 568)));
        // The cancel carries the last delivered point, x 160, and not the 170 that pixel 420 would
        // give. The release after it adds nothing.
        EXPECT_EQ(seen, (std::vector<Seen>{{P::Cancelled, {160, 284}}}));
        // The controller is one shared instance that outlives this test, so the observer and the
        // sizes set above must not stay behind for the tests that run next.
        controller.setTouchObserver({});
        controller.reset();
    }
}

}  // namespace
