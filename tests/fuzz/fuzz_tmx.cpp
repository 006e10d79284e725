// Any bytes as a TMX file, and as the external TSX tileset of a fixed map: the reader
// answers with a map or a message, never a crash, and a map it accepts keeps the
// promises the stage code relies on.
#include <string>

#include "data/tmx.h"
#include "fuzz_scratch.h"
#include "fuzz_target.h"

namespace {

// A map whose only tileset is the fuzzed file beside it.
constexpr const char* kMapWithExternalTileset = R"(<?xml version="1.0"?>
<map version="1.10" orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8" infinite="0">
<tileset firstgid="1" source="t.tsx"/>
<layer id="1" name="g" width="2" height="2"><data encoding="csv">1,2,3,4</data></layer>
</map>
)";

// Traps on a failure without a message, or an accepted map that breaks a promise.
void check(const loom::Result<std::shared_ptr<const loom::TmxMap>>& map) {
    if (!map.ok()) {
        if (map.error().empty()) __builtin_trap();
        return;
    }
    for (const loom::TmxTileset& tileset : map.value()->tilesets) {
        if (tileset.tileWidthPx < 1 || tileset.tileHeightPx < 1) __builtin_trap();
    }
    for (const loom::TmxTileLayer& layer : map.value()->layers) {
        const size_t tiles = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        if (layer.gids.size() != tiles) __builtin_trap();
    }
    for (const loom::TmxObjectGroup& group : map.value()->objectGroups) {
        for (const loom::TmxObject& object : group.objects) {
            for (const char* key : {"x", "y", "width", "height"}) {
                if (!object.values.getFloat(key)) __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A folder that does not exist, so relative tileset names find nothing.
    check(loom::parseTmx(text, "/nonexistent-brevlin-fuzz/stage.tmx", 2.0f));

    const std::string& folder = fuzzScratchFolder("tmx");
    writeFuzzFile(folder + "/t.tsx", data, size);
    check(loom::parseTmx(kMapWithExternalTileset, folder + "/stage.tmx", 2.0f));
    return 0;
}
