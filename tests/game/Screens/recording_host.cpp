/*
 * Registers one recording callback for each declared host method, so calls from the game land in a
 * single list in the order they came. The queries filter or format that list and return copies,
 * which stay usable after the list is cleared. A method missing from the declarations gets no
 * callback here.
 */
#include "recording_host.h"

#include "Bridge/HostMethods.h"
#include "core/controller.h"

void RecordingHost::install() {
    HostRegistry& registry = HostRegistry::install();
    for (const HostMethodDecl* method : HostMethods::all) {
        // Copied into the callback, which runs after this loop variable is gone.
        std::string name = method->name;
        registry.registerMethod(
            kHostClass, name, method->signature,
            [this, name](const std::vector<loom::HostArg>& args) {
                // The callback writes through `this`, so the recorder must outlive its
                // registration.
                calls_.push_back({loom::Controller::instance().getTickCount(), name, args});
            });
    }
}

std::vector<RecordingHost::Call> RecordingHost::callsOf(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

std::vector<std::string> RecordingHost::trace() const {
    std::vector<std::string> lines;
    for (const Call& call : calls_) {
        std::string line = call.method + "(";
        for (size_t i = 0; i < call.args.size(); ++i) {
            if (i > 0) line += ", ";
            line += call.args[i].toString();
        }
        lines.push_back(line + ")");
    }
    return lines;
}

std::vector<int> RecordingHost::sceneCodes() const {
    std::vector<int> codes;
    // at() throws when the call came without arguments.
    for (const Call& call : callsOf("onSceneEnter")) codes.push_back(call.args.at(0).asInt());
    return codes;
}

std::vector<std::string> RecordingHost::events() const {
    std::vector<std::string> names;
    for (const Call& call : callsOf("reportFlurryWithEvent")) {
        names.push_back(call.args.at(0).asString());
    }
    return names;
}
