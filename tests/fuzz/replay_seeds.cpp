// Writes the unpacked body of each replay file given into a folder, as seeds for the
// replay fuzz target. Usage: replay_seeds OUT_FOLDER FILE.brvr...
#include <cstdio>
#include <fstream>
#include <string>

#include "Replay/ReplayFile.h"
#include "data/file_text.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: replay_seeds OUT_FOLDER FILE.brvr...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        auto bytes = loom::readFileText(argv[i]);
        auto body = bytes ? ReplayFile::unpack({bytes->begin(), bytes->end()}, argv[i])
                          : loom::Result<std::vector<uint8_t>>::failure(bytes.error());
        if (!body) {
            std::fprintf(stderr, "replay_seeds: %s\n", body.error().c_str());
            return 1;
        }
        const std::string name = std::string(argv[1]) + "/seed-" + std::to_string(i - 1);
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(body->data()),
                   static_cast<std::streamsize>(body->size()));
    }
    return 0;
}
