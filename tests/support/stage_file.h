#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/geometry.h"

// A stage file written for one test: ships per group and paths, in points with the
// origin at the map's bottom-left corner (the TMX text is converted to pixels).
struct StageFile {
    struct Ship {
        float x = 0;  // left edge
        float y = 0;  // bottom edge
        int name = 1;
        std::string type = "s";
        std::optional<int> movepoint = 0;  // nullopt: the key is left out
        std::optional<int> guntype;
        std::optional<float> movedirection;

        Ship withGun(int gun) const {
            Ship s = *this;
            s.guntype = gun;
            return s;
        }
        Ship drifting(float direction) const {
            Ship s = *this;
            s.movedirection = direction;
            return s;
        }
    };
    static Ship ship(float x, float y, int name, std::string type = "s",
                     std::optional<int> movepoint = 0) {
        Ship s;
        s.x = x;
        s.y = y;
        s.name = name;
        s.type = std::move(type);
        s.movepoint = movepoint;
        return s;
    }
    struct Path {
        std::vector<loom::Vec2> points;
        std::optional<float> duration;
        std::optional<float> delay;
    };

    int pathCount = 19;
    std::array<std::vector<Ship>, 5> groups;
    std::map<int, Path> paths;  // paths not given get one point far above the map
    std::set<int> missingGroups;
    std::set<int> missingPaths;

    std::string text() const;
    // Writes the file as `folder`/`name`.
    void write(const std::string& folder, const std::string& name) const;
};
