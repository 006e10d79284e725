/*
 * Turns script text into a list of timed commands. Each line is cut at '#', split into words and
 * checked, and the first bad line ends the parse with an error. Key and pad commands go through
 * parseInput(), because their shape depends on the words that follow; the others are looked up in
 * a table that gives their kind and operands. The finished list is sorted by tick, so it can be
 * played front to back with a single index.
 */
#include "script.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <SDL.h>

#include "base/float_text.h"
#include "data/file_text.h"

namespace {

using Kind = ScriptCommand::Kind;
using loom::parseFloat;
using ScriptResult = loom::Result<std::vector<ScriptCommand>>;

// A script is typed by hand or written by a test: even a long one is a few kilobytes.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// What follows the command word.
enum class Operands { None, Point, File };

struct CommandInfo {
    Kind kind;
    Operands operands;
};

// Built once, on first use. "key" and "pad" are absent because parseScript() hands them to
// parseInput() before it looks here.
const std::map<std::string, CommandInfo>& commands() {
    static const std::map<std::string, CommandInfo> kCommands = {
        {"tap", {Kind::Tap, Operands::Point}},
        {"down", {Kind::Down, Operands::Point}},
        {"move", {Kind::Move, Operands::Point}},
        {"up", {Kind::Up, Operands::Point}},
        {"background", {Kind::Background, Operands::None}},
        {"foreground", {Kind::Foreground, Operands::None}},
        {"shot", {Kind::Shot, Operands::File}},
        {"quit", {Kind::Quit, Operands::None}},
    };
    return kCommands;
}

// "key down|up NAME", "pad down|up BUTTON", "pad axis AXIS VALUE", with SDL's names
// ("Right", "Return", "z", "Left_Shift"; "a", "start", "dpleft"; "leftx", "lefty"). An empty
// answer means the command is sound.
std::string parseInput(const std::vector<std::string>& w, ScriptCommand& command) {
    // The caller has checked that w[1] is "key" or "pad", so whatever is not a key is a pad; w[0]
    // is the time.
    const bool key = w[1] == "key";
    // Five words are needed to get in here: "1 pad axis leftx" has four, so it falls through to
    // the shape error below.
    if (!key && w.size() == 5 && w[2] == "axis") {
        command.kind = Kind::PadAxis;
        command.code = SDL_GameControllerGetAxisFromString(w[3].c_str());
        if (command.code == SDL_CONTROLLER_AXIS_INVALID) {
            return "unknown pad axis \"" + w[3] + "\" (leftx, lefty, ...)";
        }
        if (!parseFloat(w[4], command.value) || command.value < -1 || command.value > 1) {
            return "a pad axis takes a value from -1 to 1, got \"" + w[4] + "\"";
        }
        return {};
    }
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) {
        return key ? "expected \"SECONDS key down|up NAME\""
                   : "expected \"SECONDS pad down|up BUTTON\" or \"SECONDS pad axis AXIS VALUE\"";
    }
    command.pressed = w[2] == "down";
    if (key) {
        command.kind = Kind::Key;
        // Words are split at spaces, so "Left_Shift" names "Left Shift".
        std::string name = w[3];
        // name is a copy, so the error below still quotes the word as it was typed.
        std::replace(name.begin(), name.end(), '_', ' ');
        command.code = SDL_GetKeyFromName(name.c_str());
        if (command.code == SDLK_UNKNOWN) return "unknown key \"" + w[3] + "\" (SDL key names)";
        return {};
    }
    command.kind = Kind::Pad;
    command.code = SDL_GameControllerGetButtonFromString(w[3].c_str());
    if (command.code == SDL_CONTROLLER_BUTTON_INVALID) {
        return "unknown pad button \"" + w[3] + "\" (a, b, start, dpleft, ...)";
    }
    return {};
}

}  // namespace

ScriptResult parseScript(const std::string& text, const std::string& name) {
    std::vector<ScriptCommand> script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before empty lines are skipped, so the number in an error matches the line in
        // the file.
        ++number;
        // The cut is made at the first '#' wherever it stands, so a note may follow a command, but
        // no operand, not even a file name, can contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        const std::string where = name + ":" + std::to_string(number) + ": ";
        float seconds = 0;
        if (!parseFloat(w[0], seconds) || seconds < 0) {
            return ScriptResult::failure(where + "expected a time in seconds, got \"" + w[0] +
                                         "\"");
        }
        if (w.size() < 2) return ScriptResult::failure(where + "a command must follow the time");
        ScriptCommand command;
        // Rounds to the nearest tick: 0.5 s gives 30, and 0.01 s gives 0.6, which becomes tick 1.
        command.tick = static_cast<uint64_t>(std::llround(static_cast<double>(seconds) * 60.0));
        command.line = number;
        if (w[1] == "key" || w[1] == "pad") {
            if (std::string wrong = parseInput(w, command); !wrong.empty()) {
                return ScriptResult::failure(where + wrong);
            }
            script.push_back(command);
            continue;
        }
        auto found = commands().find(w[1]);
        if (found == commands().end()) {
            return ScriptResult::failure(where + "unknown command \"" + w[1] + "\"");
        }
        command.kind = found->second.kind;
        // The count includes the time and the command word, so a point makes 4 words, a file 3 and
        // a bare command 2. Extra words are refused just as missing ones are.
        const size_t expected = found->second.operands == Operands::Point  ? 4
                                : found->second.operands == Operands::File ? 3
                                                                           : 2;
        if (w.size() != expected) {
            const char* shape = found->second.operands == Operands::Point  ? " X Y"
                                : found->second.operands == Operands::File ? " FILE.png"
                                                                           : "";
            return ScriptResult::failure(where + "expected \"SECONDS " + w[1] + shape + "\"");
        }
        if (found->second.operands == Operands::Point &&
            (!parseFloat(w[2], command.point.x) || !parseFloat(w[3], command.point.y))) {
            return ScriptResult::failure(where + "\"" + w[1] + "\" needs X and Y in points");
        }
        if (found->second.operands == Operands::File) command.file = w[2];
        script.push_back(command);
    }
    // The sort must be stable: a "down" and an "up" can share a tick, even with different times
    // (0.5 and 0.501 both give 30), and swapping them would change what is played.
    std::stable_sort(
        script.begin(), script.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.tick < b.tick; });
    return script;
}

ScriptResult loadScript(const std::string& path) {
    auto text = loom::readWholeFile(path, kMaxScriptBytes);
    if (!text) return ScriptResult::failure(text.error());
    return parseScript(text.value(), path);
}
