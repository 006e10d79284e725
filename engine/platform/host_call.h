#pragma once

#include <initializer_list>
#include <memory>

#include "platform/host_port.h"

namespace loom {

// Calls static methods of the host application, found by class path, method name
// and JNI signature at every call (nothing is cached), through the host port
// installed at start-up. Only void methods with I, J, F and java.lang.String
// arguments are supported.
class HostCall {
public:
    // Returns false when the method does not exist (one debug line) or the
    // arguments do not fit the signature (one warning). A Java exception thrown
    // by the method is cleared and logged at warn; the call still counts as made.
    static bool callStatic(const char* classPath, const char* method, const char* signature,
                           std::initializer_list<HostArg> args);

    // The port every later call goes through; null installs the null port.
    static void install(std::unique_ptr<HostPort> port);
};

}  // namespace loom
