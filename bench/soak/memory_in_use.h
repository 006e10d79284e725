#pragma once

#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define BREVLIN_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVLIN_SOAK_ASAN 1
#endif
#endif
#ifdef BREVLIN_SOAK_ASAN
#include <cstddef>
// The sanitizer runtime's own count (GCC ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// What the soak compares between runs. In a plain build, the resident set size (from
// /proc/self/statm; 0 when unreadable). Under AddressSanitizer the resident size mostly
// shows freed blocks held in quarantine, so the live heap the sanitizer counts stands in.
#ifdef BREVLIN_SOAK_ASAN
inline constexpr const char* kMemoryMeasure = "live heap";
inline double memoryInUse() {
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
}
#else
inline constexpr const char* kMemoryMeasure = "resident";
inline double memoryInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long total = 0;
    unsigned long resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &total, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}
#endif
