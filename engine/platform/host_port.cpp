/*
 * Writes host arguments as text and supplies the port used when there is no host, which logs each
 * call as missing and returns false.
 */
#include "platform/host_port.h"

#include <cstdio>

#include "platform/log.h"

namespace loom {

std::string HostArg::toString() const {
    char buffer[48];
    // The case numbers follow the order of the types in HostArg::Value; if that order changes,
    // these must change too, or std::get throws.
    switch (value_.index()) {
        case 0:
            std::snprintf(buffer, sizeof buffer, "%d", asInt());
            return buffer;
        case 1:
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(asLong()));
            return buffer;
        case 2:
            std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(asFloat()));
            return buffer;
        default:
            break;
    }
    std::string quoted = "\"";
    for (char c : asString()) {
        // Quotes and backslashes are escaped so the end of the text stays clear, and a newline
        // becomes \n so it does not split a log line.
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

bool NullHostPort::callStatic(const char* classPath, const char* method, const char* signature,
                              const std::vector<HostArg>&) {
    logMissingHostMethod(classPath, method, signature);
    return false;
}

void logMissingHostMethod(const char* classPath, const char* method, const char* signature) {
    logLine(LogLevel::Debug, "HostCall", "host has no %s.%s%s", classPath, method, signature);
}

}  // namespace loom
