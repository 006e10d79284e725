#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host_port.h"

using HostMethod = std::function<void(const std::vector<loom::HostArg>& args)>;

// The host as a table of stand-ins keyed by class path, method name and JNI
// signature: the desktop program's host, and the tests' recording hosts.
class HostRegistry : public loom::HostPort {
public:
    // Installs a new, empty registry as the host port and returns it; it lives
    // until another port is installed.
    static HostRegistry& install();

    void registerMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature, HostMethod body);

    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<loom::HostArg>& args) override;

private:
    std::mutex mutex_;
    std::map<std::string, HostMethod> methods_;
};
