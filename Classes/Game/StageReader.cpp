/*
 * Turns a stage's map file into StageData, or into a message about the first fault found. read
 * finds and loads the file, then readMap checks the five ship groups and after them the numbered
 * paths. Each object gets its own ObjectReader, which collects the first error while the values
 * are fetched; readMap tests it before using them. A ship with a path number above the count is
 * kept and noted with a warning, and does not fail the stage.
 */
#include "Game/StageReader.h"

#include <cstdio>
#include <optional>

#include "core/controller.h"
#include "data/properties.h"
#include "data/search_paths.h"
#include "platform/log.h"

namespace {

// "Group%d" with 3 gives "Group3". The buffer holds 31 characters, and snprintf cuts off anything
// longer.
std::string groupName(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// Reads the objects' required and optional values; the first fault is the message.
class ObjectReader {
public:
    // Keeps references to the file name, the group name and the values, so all three must outlive
    // the reader.
    ObjectReader(const std::string& file, const std::string& group, size_t index,
                 const loom::Properties& values)
        : file_(file), group_(group), index_(index), values_(values) {}

    // An empty result always comes with a recorded error, so callers can fetch several values and
    // test error() once.
    template <typename T>
    std::optional<T> required(const char* key,
                              std::optional<T> (loom::Properties::*get)(const std::string&) const) {
        if (!values_.has(key)) {
            fail(key, "is missing");
            return std::nullopt;
        }
        auto value = (values_.*get)(key);
        if (!value) fail(key, "is not a number");
        return value;
    }

    // The fallback is for an absent key only: without "guntype" a ship gets 1, but a "guntype"
    // that cannot be read is an error.
    template <typename T>
    std::optional<T> optional(const char* key, T fallback,
                              std::optional<T> (loom::Properties::*get)(const std::string&) const) {
        if (!values_.has(key)) return fallback;
        auto value = (values_.*get)(key);
        if (!value) fail(key, "is not a number");
        return value;
    }

    void fail(const char* key, const char* reason) {
        // Later faults are dropped, so the message names the first key at fault in reading order.
        if (!error_.empty()) return;
        error_ = where() + ": \"" + key + "\" " + reason;
    }

    // The file, the group and the object, as every message about the object starts.
    std::string where() const {
        // Objects count from 1 in messages: index 0 is "object 1".
        return file_ + ": object group " + group_ + ": object " + std::to_string(index_ + 1) +
               " (\"" + values_.getString("name").value_or("") + "\")";
    }

    const std::string& error() const { return error_; }

private:
    const std::string& file_;
    const std::string& group_;
    size_t index_;
    const loom::Properties& values_;
    std::string error_;
};

loom::Result<StageData> failed(std::string message) {
    return loom::Result<StageData>::failure(std::move(message));
}

}  // namespace

// The search paths give the full path used for loading, while readMap's messages carry the short
// file name.
loom::Result<StageData> StageReader::read(const std::string& fileName, int pathCount) {
    auto& controller = loom::Controller::instance();
    std::string path = controller.getSearchPaths().fullPath(fileName);
    if (path.empty()) return failed(fileName + ": stage file not found");
    auto map = loom::loadTmx(path, controller.getContentScaleFactor());
    if (!map) return failed(map.error());
    return readMap(map.value(), fileName, pathCount);
}

loom::Result<StageData> StageReader::readMap(std::shared_ptr<const loom::TmxMap> map,
                                             const std::string& fileName, int pathCount) {
    StageData data;
    data.fileName = fileName;
    // Stored before any group is looked up, so data keeps the map alive while the group pointers
    // below are in use.
    data.map = std::move(map);

    for (int g = 1; g <= StageData::kGroupCount; ++g) {
        std::string name = groupName("Group%d", g);
        const loom::TmxObjectGroup* group = data.map->objectGroup(name);
        // A group must exist, but it may be empty; a path group below needs at least one point.
        if (!group) return failed(fileName + ": object group " + name + " is missing");
        auto& ships = data.groups[static_cast<size_t>(g - 1)];
        ships.reserve(group->objects.size());
        for (size_t i = 0; i < group->objects.size(); ++i) {
            const loom::Properties& values = group->objects[i].values;
            ObjectReader reader(fileName, name, i, values);
            using P = loom::Properties;
            auto x = reader.required<float>("x", &P::getFloat);
            auto y = reader.required<float>("y", &P::getFloat);
            auto shipName = reader.required<int>("name", &P::getInt);
            auto type = reader.required<std::string>("type", &P::getString);
            auto movePoint = reader.required<int>("movepoint", &P::getInt);
            auto gunType = reader.optional<int>("guntype", 1, &P::getInt);
            auto direction = reader.optional<float>("movedirection", 0.0f, &P::getFloat);
            // The value is tested first because a missing "movepoint" has already failed and must
            // not be dereferenced.
            if (movePoint && *movePoint < 0) reader.fail("movepoint", "is below 0");
            // Past this line every value above is present, which the dereferences below rely on.
            if (!reader.error().empty()) return failed(reader.error());
            ships.push_back({*x, *y, *shipName, *type, *movePoint, *gunType, *direction});
            // With 12 paths, 12 is an ordinary path and 13 is noted here; 0 passes as a ship on no
            // path. The ship is already in its group, so the index i also finds it there.
            if (*movePoint > pathCount) {
                data.unstartedShips.push_back(
                    {g, i,
                     reader.where() + ": \"movepoint\" " + std::to_string(*movePoint) +
                         " is above the file's " + std::to_string(pathCount) +
                         " paths: the ship never starts a path and stays where it is placed"});
            }
        }
    }

    // pathCount must not be negative, as the cast would turn it into a huge size.
    data.paths.reserve(static_cast<size_t>(pathCount));
    for (int p = 1; p <= pathCount; ++p) {
        std::string name = groupName("points%d", p);
        const loom::TmxObjectGroup* group = data.map->objectGroup(name);
        if (!group) return failed(fileName + ": object group " + name + " is missing");
        if (group->objects.empty())
            return failed(fileName + ": object group " + name + " has no points");
        StagePath stagePath;
        stagePath.points.reserve(group->objects.size());
        for (size_t i = 0; i < group->objects.size(); ++i) {
            ObjectReader reader(fileName, name, i, group->objects[i].values);
            auto x = reader.required<float>("x", &loom::Properties::getFloat);
            auto y = reader.required<float>("y", &loom::Properties::getFloat);
            if (!reader.error().empty()) return failed(reader.error());
            stagePath.points.push_back({*x, *y});
        }
        // Both timings are optional and stay 0 when absent. The targets point into stagePath, so
        // they must be filled before it is moved into data.paths.
        for (auto [key, target] :
             {std::pair{"duration", &stagePath.duration}, std::pair{"delay", &stagePath.delay}}) {
            if (!group->properties.has(key)) continue;
            auto value = group->properties.getFloat(key);
            if (!value) {
                return failed(fileName + ": object group " + name + ": property \"" + key +
                              "\" is not a number");
            }
            *target = *value;
        }
        // Paths are added in number order, so "points12" ends up at index 11.
        data.paths.push_back(std::move(stagePath));
    }
    return data;
}
