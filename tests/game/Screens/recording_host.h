#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_registry.h"

// Stands in for the host application: registers every method the game calls
// with the desktop registry and remembers each call with the tick it came at.
class RecordingHost {
public:
    struct Call {
        uint64_t tick = 0;
        std::string method;  // the host's name: "onSceneEnter", "showOptionalAd", ...
        std::vector<loom::HostArg> args;
    };

    void install();
    void clear() { calls_.clear(); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& method) const;
    size_t count(const std::string& method) const { return callsOf(method).size(); }
    // "reportFlurryWithEvent(\"T_HELP\")" lines, in order, for comparing sequences.
    std::vector<std::string> trace() const;
    std::vector<int> sceneCodes() const;
    std::vector<std::string> events() const;

private:
    std::vector<Call> calls_;
};
