// Any bytes as a save file (and, when the first byte is odd, as a save file plus its
// write-ahead log): opening always gives a working store or a message, never a crash.
#include <filesystem>
#include <string>

#include "data/store.h"
#include "fuzz_scratch.h"
#include "fuzz_target.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Damage is expected here on every run; the warnings would drown the output.
    loom::setLogThreshold(loom::LogLevel::Error);
    const std::string& folder = fuzzScratchFolder("store");
    const std::string path = folder + "/brevlin.db";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove(entry.path(), error);
    }

    if (size >= 3 && (data[0] & 1) != 0) {
        const size_t split = std::min<size_t>(size - 3, size_t{data[1]} << 8 | data[2]);
        writeFuzzFile(path, data + 3, split);
        writeFuzzFile(path + "-wal", data + 3 + split, size - 3 - split);
    } else {
        writeFuzzFile(path, data, size);
    }

    auto store = loom::Store::open(path);
    if (!store.ok()) {
        if (store.error().empty()) __builtin_trap();
        return 0;
    }
    loom::Store& opened = *store.value();
    opened.getInt("Brevlin_playCount", 0);
    opened.setInt("Brevlin_BestScore_Point_1", 77);
    if (opened.getInt("Brevlin_BestScore_Point_1", 0) != 77) __builtin_trap();
    return 0;
}
