// Any bytes as a sprite-sheet property list: a sheet or a message, never a crash.
#include <string>

#include "data/sprite_sheet.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto sheet = loom::parseSpriteSheet(text, "images/fuzz.plist");
    if (!sheet.ok() && sheet.error().empty()) __builtin_trap();
    if (sheet.ok()) {
        for (const loom::SheetFrame& frame : sheet->frames) {
            if (frame.name.empty() || frame.rect.size.width < 0 || frame.rect.size.height < 0) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
