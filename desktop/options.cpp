/*
 * Turns the command line into an Options value, or into a message that says which argument was
 * wrong. Two tables drive it: one maps flags to bool fields, the other maps options with a value
 * to a setter and a description of what it accepts. parseOptions() walks the arguments through
 * these tables, then checks the combinations once all of them are read. A new option needs an
 * entry in one table and a line in usageText().
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <type_traits>

#include "base/float_text.h"

#include "base/frame_limits.h"

namespace {

using OptionsResult = loom::Result<Options>;

// The whole text must be a number. For whole numbers from_chars takes no leading space or plus
// sign, and a minus only for signed types, so "-1" is refused as a uint64_t.
template <typename T>
std::optional<T> parseNumber(const std::string& text) {
    T value{};
    // Settled at compile time: the branch not meant for T is dropped from the function.
    if constexpr (std::is_floating_point_v<T>) {
        if (!loom::parseFloat(text, value)) return std::nullopt;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, error] = std::from_chars(text.data(), end, value);
        // A value too large for T sets `error`; leftover characters leave ptr short of the end, so
        // "12abc" is refused instead of read as 12.
        if (error != std::errc() || ptr != end) return std::nullopt;
    }
    return value;
}

// Splits at the first 'x': "640x1136" gives 640 and 1136. In "640x11x36" the second part is
// "11x36", which is no number, and in "x960" the first part is empty; both are refused.
std::optional<PixelSize> parseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseNumber<int>(text.substr(0, x));
    auto h = parseNumber<int>(text.substr(x + 1));
    // The optionals are tested first, since reading an empty one is undefined.
    if (!w || !h || !loom::isFrameSide(*w) || !loom::isFrameSide(*h)) return std::nullopt;
    return PixelSize{*w, *h};
}

// Names match exactly, in lower case: "Warn" is refused.
std::optional<loom::LogLevel> parseLevel(const std::string& text) {
    static const std::map<std::string, loom::LogLevel> kLevels = {{"debug", loom::LogLevel::Debug},
                                                                  {"info", loom::LogLevel::Info},
                                                                  {"warn", loom::LogLevel::Warn},
                                                                  {"error", loom::LogLevel::Error}};
    auto found = kLevels.find(text);
    if (found == kLevels.end()) return std::nullopt;
    return found->second;
}

// An option that takes a value: it stores it and says whether it was good.
using Setter = std::function<bool(Options&, const std::string&)>;

// `expected` ends the error message, as in: --stage "7": expected 1, 2 or 3.
struct ValueOption {
    Setter set;
    const char* expected;
};

// Built on the first call and shared by later ones. The setters for folders and files refuse an
// empty value (as in "--script="), because an empty string in those fields stands for an option
// that was not given.
const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> kOptions = {
        {"--frame",
         {[](Options& o, const std::string& v) {
              auto s = parseSize(v);
              if (s) o.frame = *s;
              return s.has_value();
          },
          "WxH in pixels, e.g. 640x1136"}},
        {"--window",
         {[](Options& o, const std::string& v) {
              auto s = parseSize(v);
              if (s) o.window = *s;
              // Tells a --window that names the default size apart from no --window at all.
              o.windowGiven = s.has_value();
              return s.has_value();
          },
          "WxH in pixels, e.g. 540x960"}},
        {"--resources",
         {[](Options& o, const std::string& v) { return !(o.resources = v).empty(); }, "a folder"}},
        {"--data-dir",
         {[](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }, "a folder"}},
        {"--script",
         {[](Options& o, const std::string& v) { return !(o.script = v).empty(); }, "a file"}},
        {"--max-seconds",
         {[](Options& o, const std::string& v) {
              // "inf" parses too, and would be a run that never ends.
              auto s = parseNumber<double>(v);
              const bool good = s && std::isfinite(*s) && *s > 0;
              if (good) o.maxSeconds = *s;
              return good;
          },
          "seconds of game time, a finite number above 0"}},
        {"--seed",
         {[](Options& o, const std::string& v) {
              // Stays an optional, so that seed 0 differs from no seed.
              o.seed = parseNumber<uint64_t>(v);
              return o.seed.has_value();
          },
          "a whole number 0 or more"}},
        {"--log-level",
         {[](Options& o, const std::string& v) {
              auto l = parseLevel(v);
              if (l) o.logLevel = *l;
              return l.has_value();
          },
          "debug, info, warn or error"}},
        {"--stage",
         {[](Options& o, const std::string& v) {
              // Stored only when in range; 0 or 4 leaves the field unset and fails the parse.
              auto s = parseNumber<int>(v);
              if (s && *s >= 1 && *s <= 3) o.stage = *s;
              return s && *s >= 1 && *s <= 3;
          },
          "1, 2 or 3"}},
        {"--volume",
         {[](Options& o, const std::string& v) {
              auto percent = parseNumber<int>(v);
              if (percent && *percent >= 0 && *percent <= 100) o.volume = *percent;
              return o.volume.has_value();
          },
          "a whole number from 0 to 100"}},
        {"--replay",
         {[](Options& o, const std::string& v) { return !(o.replay = v).empty(); }, "a file"}},
        {"--verify-replay",
         {[](Options& o, const std::string& v) { return !(o.verifyReplay = v).empty(); },
          "a file"}},
    };
    return kOptions;
}

// Each name leads to a member of Options, so one line in parseOptions() can set whichever flag was
// found; -h and --help share a field.
const std::map<std::string, bool Options::*>& flagOptions() {
    static const std::map<std::string, bool Options::*> kFlags = {
        {"--help", &Options::help},
        {"-h", &Options::help},
        {"--version", &Options::version},
        {"--headless", &Options::headless},
        {"--headless-draw", &Options::headlessDraw},
        {"--log-host", &Options::logHost},
        {"--autoplay", &Options::autoplay},
        {"--invincible", &Options::invincible},
        {"--no-demo", &Options::noDemo},
    };
    return kFlags;
}

}  // namespace

// Stops at the first bad argument and returns its message, so the caller gets either complete
// options or none.
loom::Result<Options> parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Takes "--seed=7" apart into "--seed" and "7". The split is at the first '=', so a value
        // may hold more of them. Names with a single dash are not split: "-h=1" ends as an unknown
        // option.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Copied out before resize() cuts it off the name.
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (value) return OptionsResult::failure(name + " takes no value");
            options.*(flag->second) = true;
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            // Quotes the argument as it was typed, with its "=value" part, which `name` has lost
            // by now. A bare word that is no option's value ends here too.
            return OptionsResult::failure("unknown option \"" + args[i] + "\" (see --help)");
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return OptionsResult::failure(name + " needs a value: " + option->second.expected);
            }
            // Moves i past the value, so the loop does not read it as an option. It is taken as it
            // stands, even with a leading dash: "--max-seconds -1" fails as a bad value, not as an
            // unknown option.
            value = args[++i];
        }
        if (!option->second.set(options, *value)) {
            return OptionsResult::failure(name + " \"" + *value + "\": expected " +
                                          option->second.expected);
        }
    }
    // Done after the loop, so the order of the arguments does not matter, and before the checks
    // below, so that --headless-draw also satisfies --verify-replay.
    if (options.headlessDraw) options.headless = true;
    const bool replaying = !options.replay.empty() || !options.verifyReplay.empty();
    if (!options.replay.empty() && !options.verifyReplay.empty())
        return OptionsResult::failure("--replay and --verify-replay: choose one");
    if (!options.verifyReplay.empty() && !options.headless)
        return OptionsResult::failure("--verify-replay needs --headless");
    // A replay brings its own stage, seed and switches; these would make it another run.
    if (replaying && (options.stage || options.autoplay || options.invincible || options.seed))
        return OptionsResult::failure(
            "--stage, --autoplay, --invincible and --seed do not go with a replay");
    return options;
}

// True when nothing in the options would end the run: no script, no replay, no time limit and no
// stage that plays itself.
bool runsUntilStopped(const Options& options) {
    // It takes both: "--stage 2 --autoplay" comes to an end by itself, while "--stage 2" alone
    // still counts as running until stopped.
    const bool playsAStageToItsEnd = options.stage && options.autoplay;
    return options.script.empty() && options.replay.empty() && options.verifyReplay.empty() &&
           !options.maxSeconds && !playsAStageToItsEnd;
}

std::string usageText() {
    // The delimiter "usage" is needed: the text holds a parenthesis followed by a quote, in the
    // --log-host line, which would end a plain raw string. Defaults and ranges are typed out here,
    // so a change to them elsewhere has to be made in this text as well.
    return R"usage(Usage: brevlin [OPTIONS]

Brevlin, a portrait bullet-curtain shooting game. The mouse's left button (or a
finger on a touchscreen) is the touch. Keys: arrows or WASD steer (Shift: half
speed) and she fires while they or Z or Space are held; in menus the arrows
choose, Enter presses, Esc goes back; P or Esc pauses, - and = turn the volume
down and up, F3 shows the frame rate, F11 toggles fullscreen, F12 saves a
screenshot into the data folder. A game controller: left stick or d-pad steers,
A fires and presses, B goes back, Start pauses and resumes.

Display:
  --window WxH          window size in pixels (default 540x960)
  --headless            no window: fixed 1/60 s steps as fast as the CPU allows
  --frame WxH           device frame in pixels for --headless (default 640x1136)
  --headless-draw       with --headless, draw every step (benchmarks)

Sound:
  --volume N            master volume in per cent, 0-100 (kept for the next start;
                        - and = change it in steps of 10)

Content and saves:
  --resources DIR       content folder (default: Resources/ beside the program, or
                        ../share/brevlin from it when installed)
  --data-dir DIR        save folder (default: $XDG_DATA_HOME/brevlin or
                        ~/.local/share/brevlin)

Scripted runs:
  --script FILE         timed input, one command a line ('#' starts a comment):
                          SECONDS tap|down|move|up X Y   (design points, origin
                                                          bottom-left)
                          SECONDS background | foreground
                          SECONDS shot FILE.png
                          SECONDS key down|up NAME  (SDL key names: Right,
                                                    Return, Escape, z, Left_Shift)
                          SECONDS pad down|up BUTTON  (a, b, start, dpleft, ...)
                          SECONDS pad axis AXIS VALUE (leftx, lefty; -1 to 1)
                          SECONDS quit
                        SECONDS is game time since start (1/60 s steps).
  --max-seconds S       quit after S seconds of game time
  --seed N              seed the game's random source

Play:
  --stage N             start stage N (1-3) at once, skipping the menus
  --autoplay            the ship flies itself
  --invincible          enemy bullets and bodies do no harm (tests, demos)
                        A finished run prints: result: stage=N score=S
                        outcome=cleared|died; with --headless the program quits.
  --no-demo             the title plays no demo (in a window, after 20 s with no
                        input it shows the best kept run, or the shipped one)
  --replay FILE         watch a recorded run (the last and best run of each stage
                        are kept in the save folder's replays/)
  --verify-replay FILE  with --headless: replay a run as fast as possible; exit 0
                        if every check matches, 1 with the tick of the first that
                        does not

Diagnostics:
  --log-level LEVEL     debug, info, warn or error (default info)
  --log-host            print every host call as "host: NAME(ARGS)"
  --version             print the version
  --help                this text

Exit status: 0 on a normal quit, 1 on a failure while running, 2 on bad options,
missing content or no display.
)usage";
}
