// Any bytes as a TMX file: the reader answers with a map or a message, never a crash,
// and a map it accepts keeps the promises the stage code relies on.
#include <string>

#include "data/tmx.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A folder that does not exist, so relative tileset names find nothing.
    auto map = loom::parseTmx(text, "/nonexistent-brevlin-fuzz/stage.tmx", 2.0f);
    if (!map.ok()) {
        if (map.error().empty()) __builtin_trap();
        return 0;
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
    return 0;
}
