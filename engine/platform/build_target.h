#pragma once

// What the machine the build targets offers, for the few places that must differ. The
// browser build (WebAssembly without shared memory) has no threads.
namespace loom {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace loom
