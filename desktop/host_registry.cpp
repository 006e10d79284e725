/*
 * Keeps the host's methods in one table under a key joined from class path, method name and
 * signature, so overloads that differ only in signature stay apart. Registering and calling share
 * the table under one mutex.
 */
#include "host_registry.h"

#include <memory>

#include "platform/host_call.h"

namespace {

std::string registryKey(const std::string& classPath, const std::string& method,
                        const std::string& signature) {
    return classPath + "." + method + signature;
}

}  // namespace

HostRegistry& HostRegistry::install() {
    auto registry = std::make_unique<HostRegistry>();
    // The reference is taken before the move, which leaves the pointer null.
    HostRegistry& installed = *registry;
    loom::HostCall::install(std::move(registry));
    return installed;
}

void HostRegistry::registerMethod(const std::string& classPath, const std::string& method,
                                  const std::string& signature, HostMethod body) {
    std::lock_guard lock(mutex_);
    methods_[registryKey(classPath, method, signature)] = std::move(body);
}

bool HostRegistry::callStatic(const char* classPath, const char* method, const char* signature,
                              const std::vector<loom::HostArg>& args) {
    // A copy is taken under the lock, so the body stays whole if its entry is replaced while it
    // runs.
    HostMethod body;
    {
        std::lock_guard lock(mutex_);
        auto it = methods_.find(registryKey(classPath, method, signature));
        if (it != methods_.end()) body = it->second;
    }
    if (!body) {
        loom::logMissingHostMethod(classPath, method, signature);
        return false;
    }
    // Outside the lock: a stand-in may call the host again.
    body(args);
    return true;
}
