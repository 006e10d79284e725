#pragma once

#include <string>
#include <vector>

#include "platform/log.h"

namespace loom::test {

// Collects log lines while alive (and lowers the threshold to Debug); the default
// sink and threshold come back when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Lines at `level` or above whose text contains `fragment`.
    size_t count(LogLevel level, const std::string& fragment = {}) const;
    // Every captured line as "tag: text\n", for failure messages.
    std::string dump() const;

private:
    std::vector<Line> lines_;
    LogLevel previous_;
};

}  // namespace loom::test
