// brevlin-stage-check STAGE.tmx NUMBER: reads a stage file as the game reads stage NUMBER
// and holds it to that stage's rules. Each finding says what the game does with it: a file
// it cannot read, or whose tileset picture cannot be read, it refuses to play; a broken
// design rule it plays anyway, as do warnings. Exits 1 on a refusal or a broken rule.
#include <cstdio>
#include <string>

#include "Game/StageReader.h"
#include "Game/StageRules.h"
#include "render/tile_map.h"

namespace {

int refused(const char* file, const std::string& why) {
    std::fprintf(stderr, "refused by the game: %s\n", why.c_str());
    std::printf("%s: the game refuses to play it\n", file);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string number = argc == 3 ? argv[2] : "";
    if (number.size() != 1 || number[0] < '1' || number[0] > '0' + kStageCount) {
        std::fprintf(stderr, "usage: %s STAGE.tmx NUMBER (a stage from 1 to %d)\n", argv[0],
                     kStageCount);
        return 2;
    }
    const char* file = argv[1];
    const StageRules& rules = StageRules::forStage(number[0] - '0');
    auto data = StageReader::read(file, rules.pathCount());
    if (!data) return refused(file, data.error());
    if (auto pictures = loom::TileMap::loadTilesetPictures(*data->map); !pictures)
        return refused(file, pictures.error());

    const StageFindings found = rules.check(data.value());
    for (const std::string& w : found.warnings)
        std::fprintf(stderr, "warning, played anyway: %s\n", w.c_str());
    for (const std::string& e : found.errors)
        std::fprintf(stderr, "design rule broken, played anyway: %s\n", e.c_str());
    if (!found.errors.empty()) {
        std::printf("%s: %zu design rule(s) broken; the game plays it anyway\n", file,
                    found.errors.size());
        return 1;
    }
    std::printf("%s: ok\n", file);
    return 0;
}
