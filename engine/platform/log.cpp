/*
 * Formats printf-style lines and hands them to the installed sink, or to standard error when there
 * is none. Lines below the threshold are dropped before any formatting is done.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace loom {
namespace {

using Sink = std::function<void(LogLevel, const std::string&, const std::string&)>;

LogLevel gThreshold = LogLevel::Info;
Sink gSink;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::string format(const char* fmt, va_list args) {
    // Measuring uses up a va_list, so the first pass works on a copy and leaves args for the
    // second.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Zero means empty text and a negative result a formatting error; both give an empty string.
    if (needed <= 0) return {};
    // One extra byte for the terminating zero: "abc" needs 3, so the buffer holds 4 and the string
    // takes 3.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

}  // namespace

void logLine(LogLevel level, const char* tag, const char* fmt, ...) {
    // Relies on the enum values rising with severity.
    if (level < gThreshold) return;
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    const std::string tagText = tag ? tag : "";
    if (gSink) {
        gSink(level, tagText, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tagText.c_str(), text.c_str());
}

void setLogThreshold(LogLevel level) {
    gThreshold = level;
}

LogLevel getLogThreshold() {
    return gThreshold;
}

void setLogSink(Sink sink) {
    gSink = std::move(sink);
}

}  // namespace loom
