#pragma once

#include <string>

#include "base/result.h"

namespace loom {

// Compiles and links a GL ES 2 program from two shader sources in the current
// context, with the attribute names bound to locations 0, 1, 2 in order. The
// error carries the compiler's or linker's own log.
Result<unsigned> buildGlesProgram(const char* vertexSource, const char* fragmentSource,
                                  const char* const (&attributes)[3]);

}  // namespace loom
