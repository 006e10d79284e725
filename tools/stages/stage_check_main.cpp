// brevlin-stage-check STAGE.tmx NUMBER: reads a stage file as the game reads stage NUMBER
// and holds it to that stage's rules. Prints every finding; exits 1 on an error.
#include <cstdio>
#include <string>

#include "Game/StageReader.h"
#include "Game/StageRules.h"

int main(int argc, char** argv) {
    const std::string number = argc == 3 ? argv[2] : "";
    if (number.size() != 1 || number[0] < '1' || number[0] > '0' + kStageCount) {
        std::fprintf(stderr, "usage: %s STAGE.tmx NUMBER (a stage from 1 to %d)\n", argv[0],
                     kStageCount);
        return 2;
    }
    const StageRules& rules = StageRules::forStage(number[0] - '0');
    auto data = StageReader::read(argv[1], rules.pathCount());
    if (!data) {
        std::fprintf(stderr, "%s\n", data.error().c_str());
        return 1;
    }
    const StageFindings found = rules.check(data.value());
    for (const std::string& w : found.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    for (const std::string& e : found.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!found.errors.empty()) return 1;
    std::printf("%s: ok\n", argv[1]);
    return 0;
}
