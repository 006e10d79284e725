#pragma once

#include <string>
#include <vector>

// Checks a stage file against what the game needs of it: object groups "Group1".."Group5"
// of ships with their keys, paths "points1".."pointsN" with points and timings, a boss,
// a large ship whose name is divisible by 5 and at least five large ships.
namespace stagecheck {

// Every broken rule, one message each, naming the file (by its base name) and the object;
// empty when the stage is fine.
std::vector<std::string> checkStageFile(const std::string& path, int pathCount);

// The same for a file already in memory; `fileName` names it in the messages.
std::vector<std::string> checkStageText(const std::string& text, const std::string& fileName,
                                        int pathCount);

}  // namespace stagecheck
