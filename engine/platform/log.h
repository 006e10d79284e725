#pragma once

#include <functional>
#include <string>

namespace loom {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// printf-style line to the log under a tag. Lines below the threshold (default
// Info) are dropped.
void logLine(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void setLogThreshold(LogLevel level);
LogLevel getLogThreshold();
// Replaces where lines go (default: standard error as "[level] tag: text").
// Tests capture lines this way; pass an empty function to restore the default.
void setLogSink(
    std::function<void(LogLevel, const std::string& tag, const std::string& text)> sink);

}  // namespace loom
