// brevlin-stage-check FILE N: checks a stage file with N paths; prints every broken rule
// and exits 1 if there is any.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stage_check.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STAGE.tmx PATH_COUNT\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long paths = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || paths < 1 || paths > 1000) {
        std::fprintf(stderr, "%s: PATH_COUNT must be a number from 1 to 1000\n", argv[0]);
        return 2;
    }
    const auto problems = stagecheck::checkStageFile(argv[1], static_cast<int>(paths));
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s: ok\n", argv[1]);
    return 0;
}
