// Any bytes as the body of a replay file, loaded the way the program loads one to play it
// (the file read, the unpacking and every check on the body's numbers, where a crafted
// file's values arrive): a replay or a message, never a crash, an overflow or an
// allocation the bytes ask for. A replay that is read back is written again exactly.
#include <vector>

#include "Replay/ReplayFile.h"
#include "fuzz_scratch.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file =
        ReplayFile::pack(std::vector<uint8_t>(data, data + size), ReplayFile::kVersion);
    const std::string path = fuzzScratchFolder("replay") + "/fuzz.brvr";
    writeFuzzFile(path, file.data(), file.size());
    auto replay = ReplayFile::load(path);
    if (!replay.ok()) {
        if (replay.error().empty()) __builtin_trap();
        return 0;
    }
    auto again = ReplayFile::decodeBody(ReplayFile::encodeBody(replay.value()), "again.brvr");
    if (!again.ok() || !(again.value() == replay.value())) __builtin_trap();
    return 0;
}
