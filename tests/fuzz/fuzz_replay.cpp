// Any bytes as the body of a replay (the part under the checksum and the packing, where
// a crafted file's numbers arrive): a replay or a message, never a crash, an overflow or
// an allocation the bytes ask for. A replay that is read back is written again exactly.
#include <vector>

#include "Replay/ReplayFile.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> body(data, data + size);
    auto replay = ReplayFile::decodeBody(body, "fuzz.brvr");
    if (!replay.ok()) {
        if (replay.error().empty()) __builtin_trap();
        return 0;
    }
    auto again = ReplayFile::decodeBody(ReplayFile::encodeBody(replay.value()), "again.brvr");
    if (!again.ok() || !(again.value() == replay.value())) __builtin_trap();
    return 0;
}
