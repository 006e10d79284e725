/*
 * Diverts log lines into a list that tests can search or print.
 */
#include "log_capture.h"

namespace loom::test {

LogCapture::LogCapture() : previous_(getLogThreshold()) {
    setLogThreshold(LogLevel::Debug);
    // The sink keeps this object's address, so the destructor must replace it before lines_ goes
    // away; a copy would not be the one receiving lines.
    setLogSink([this](LogLevel level, const std::string& tag, const std::string& text) {
        lines_.push_back({level, tag, text});
    });
}

LogCapture::~LogCapture() {
    setLogSink({});
    setLogThreshold(previous_);
}

size_t LogCapture::count(LogLevel level, const std::string& fragment) const {
    size_t n = 0;
    for (const Line& line : lines_) {
        if (line.level >= level && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

std::string LogCapture::dump() const {
    std::string out;
    for (const Line& line : lines_) out += line.tag + ": " + line.text + "\n";
    return out;
}

}  // namespace loom::test
