// Any bytes as a --script file: commands in time order or a message, never a crash.
#include <string>

#include "fuzz_target.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = parseScript(text, "fuzz.txt");
    if (!script.ok()) {
        if (script.error().empty()) __builtin_trap();
        return 0;
    }
    for (size_t i = 1; i < script.value().size(); ++i) {
        if (script.value()[i].tick < script.value()[i - 1].tick) __builtin_trap();
    }
    return 0;
}
