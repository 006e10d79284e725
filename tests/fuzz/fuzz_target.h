#pragma once

#include <cstddef>
#include <cstdint>

// Every fuzz target defines this; libFuzzer calls it, and so does the corpus replay.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
