/*
 * Parses a stage map as XML and returns one message for each broken rule it meets. Both entry
 * points end in Checker::run, which indexes the object groups by name, walks the ship groups and
 * then the path groups. The ship walk leaves its findings in hasBoss_, hasLengthShip_ and
 * largeShips_, so the stage-wide tests on them have to come last. Unreadable XML or a missing map
 * element ends the run at once; later problems are collected so that one run shows them together.
 */
#include "stage_check.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

namespace stagecheck {

namespace {

constexpr int kGroups = 5;
constexpr int kLargeShipsForWarning = 5;

// The whole string must be used up: "12" passes, while "12.5", "+3" and an empty string fail. On
// failure `out` may already hold the leading digits, 12 for "12.5".
bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

bool parseFloat(const std::string& s, double& out) {
    // With an empty string strtod stops where it began, which is also the end, so the test below
    // would accept it.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// The object's own attributes and its custom properties in one map, as the game sees them.
std::map<std::string, std::string> keysOf(pugi::xml_node object) {
    std::map<std::string, std::string> keys;
    for (pugi::xml_attribute a : object.attributes()) keys[a.name()] = a.value();
    // Runs after the attributes, so a property with the same name as an attribute replaces its
    // value.
    for (pugi::xml_node p : object.child("properties").children("property"))
        keys[p.attribute("name").value()] = p.attribute("value").value();
    return keys;
}

// Holds the state of a single run. Nothing is reset between runs, so each text needs a fresh
// Checker.
class Checker {
public:
    Checker(std::string fileName, int pathCount) : file_(std::move(fileName)), paths_(pathCount) {}

    std::vector<std::string> run(const std::string& text) {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
        if (!parsed) {
            report("not readable as XML: " + std::string(parsed.description()) + " at offset " +
                   std::to_string(parsed.offset));
            return problems_;
        }
        const pugi::xml_node map = doc.child("map");
        if (!map) {
            report("not a tiled map (no <map> element)");
            return problems_;
        }
        // The stored nodes are handles into `doc`, so groups_ is usable only until run returns. Of
        // two groups with the same name the later one is kept.
        for (pugi::xml_node g : map.children("objectgroup"))
            groups_[g.attribute("name").value()] = g;

        for (int g = 1; g <= kGroups; ++g) checkShips("Group" + std::to_string(g));
        for (int p = 1; p <= paths_; ++p) checkPath("points" + std::to_string(p));

        if (!hasBoss_) report("no boss (an object whose \"name\" is above 100)");
        if (!hasLengthShip_)
            report("no large ship whose \"name\" is divisible by 5 (it sets the stage length)");
        if (largeShips_ < kLargeShipsForWarning)
            report(std::to_string(largeShips_) +
                   " large ship(s); the boss warning needs at least five");
        return problems_;
    }

private:
    void report(const std::string& what) { problems_.push_back(file_ + ": " + what); }

    // Reports a missing group itself, so callers just return on null.
    const pugi::xml_node* group(const std::string& name) {
        auto it = groups_.find(name);
        if (it == groups_.end()) {
            report("no object group \"" + name + "\"");
            return nullptr;
        }
        return &it->second;
    }

    void checkShips(const std::string& name) {
        const pugi::xml_node* g = group(name);
        if (!g) return;
        int index = 0;
        for (pugi::xml_node o : g->children("object")) {
            ++index;
            // An object without an id is named by its place in the group, counting from 1: the
            // third becomes "#3".
            const std::string id =
                o.attribute("id") ? o.attribute("id").value() : "#" + std::to_string(index);
            const std::string where = "object group " + name + ": object " + id;
            const auto keys = keysOf(o);
            bool complete = true;
            for (const char* key : {"name", "type", "x", "y", "movepoint"}) {
                if (!keys.count(key)) {
                    report(where + " has no \"" + key + "\"");
                    complete = false;
                }
            }
            // The at() calls below throw on an absent key, so an incomplete object stops here,
            // after each of its missing keys has been reported. It counts neither as a boss nor as
            // a large ship.
            if (!complete) continue;
            int shipName = 0, movePoint = 0;
            double coordinate = 0;
            if (!parseInt(keys.at("name"), shipName))
                report(where + ": \"name\" is not a whole number: \"" + keys.at("name") + "\"");
            // `coordinate` is a throwaway: only whether the text parses matters.
            if (!parseFloat(keys.at("x"), coordinate) || !parseFloat(keys.at("y"), coordinate))
                report(where + ": \"x\" or \"y\" is not a number");
            if (!parseInt(keys.at("movepoint"), movePoint))
                report(where + ": \"movepoint\" is not a whole number: \"" + keys.at("movepoint") +
                       "\"");
            else if (movePoint < 0 || movePoint > paths_)
                report(where + " uses path " + std::to_string(movePoint) +
                       "; the stage has paths 1 to " + std::to_string(paths_));
            const std::string& type = keys.at("type");
            // The boss is recognised by name before its type is looked at, so it never adds to
            // largeShips_.
            if (shipName > 100) {
                hasBoss_ = true;
            } else if (type != "s" && type != "m") {
                ++largeShips_;
                // 0 is divisible by 5 too, so it is ruled out first: 5 and 10 qualify, 0 and 12 do
                // not.
                if (shipName > 0 && shipName % 5 == 0) hasLengthShip_ = true;
            }
        }
    }

    void checkPath(const std::string& name) {
        const pugi::xml_node* g = group(name);
        if (!g) return;
        const std::string where = "object group " + name;
        int points = 0;
        for (pugi::xml_node o : g->children("object")) {
            (void)o;
            ++points;
        }
        if (points < 2)
            report(where + ": " + std::to_string(points) + " point(s); a path needs at least two");
        // The duration is read from the group's own attributes and properties, not from its point
        // objects.
        const auto keys = keysOf(*g);
        auto duration = keys.find("duration");
        double seconds = 0;
        if (duration == keys.end())
            report(where + " has no \"duration\"");
        else if (!parseFloat(duration->second, seconds) || seconds <= 0)
            report(where + ": \"duration\" must be a positive number of seconds, not \"" +
                   duration->second + "\"");
    }

    std::string file_;
    int paths_;
    std::vector<std::string> problems_;
    std::map<std::string, pugi::xml_node> groups_;
    bool hasBoss_ = false;
    bool hasLengthShip_ = false;
    int largeShips_ = 0;
};

// "maps/a.tmx" gives "a.tmx"; a path without a slash comes back whole.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<std::string> checkStageText(const std::string& text, const std::string& fileName,
                                        int pathCount) {
    return Checker(fileName, pathCount).run(text);
}

std::vector<std::string> checkStageFile(const std::string& path, int pathCount) {
    // Binary mode keeps the bytes as they are on disk, so the offset in a parse error fits the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {baseName(path) + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    return checkStageText(text.str(), baseName(path), pathCount);
}

}  // namespace stagecheck
