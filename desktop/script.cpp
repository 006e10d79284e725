#include "script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "data/file_text.h"

namespace {

using Kind = ScriptCommand::Kind;
using ScriptResult = loom::Result<std::vector<ScriptCommand>>;

// A script is typed by hand or written by a test: even a long one is a few kilobytes.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// What follows the command word.
enum class Operands { None, Point, File };

struct CommandInfo {
    Kind kind;
    Operands operands;
};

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

bool parseFloat(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, out);
    return error == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

ScriptResult parseScript(const std::string& text, const std::string& name) {
    std::vector<ScriptCommand> script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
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
        auto found = commands().find(w[1]);
        if (found == commands().end()) {
            return ScriptResult::failure(where + "unknown command \"" + w[1] + "\"");
        }
        ScriptCommand command;
        command.tick = static_cast<uint64_t>(std::llround(static_cast<double>(seconds) * 60.0));
        command.kind = found->second.kind;
        command.line = number;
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
