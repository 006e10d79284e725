/*
 * Counts the living users of each sheet by name, in one map shared by all ScreenSheet objects.
 * With two screens on one sheet the count is 2; the first to go lowers it to 1 and the frames
 * stay, the second brings it to 0 and removes them.
 */
#include "Screens/ScreenSheet.h"

#include <unordered_map>

#include "core/controller.h"
#include "graphics/frame_cache.h"
#include "platform/log.h"

namespace {

std::unordered_map<std::string, int>& users() {
    static std::unordered_map<std::string, int> counts;
    return counts;
}

}  // namespace

ScreenSheet::ScreenSheet(std::string plistName) : plistName_(std::move(plistName)) {
    loom::FrameCache& cache = loom::Controller::instance().getFrameCache();
    loom::Result<void> added = cache.addSheet(plistName_);
    if (!added) {
        // The screen still comes up, only without these pictures: bad content, not a bug.
        loom::logLine(loom::LogLevel::Warn, "Screens", "%s", added.error().c_str());
        return;
    }
    // Marks that this object was counted, so the destructor gives back nothing after a failed
    // load.
    loaded_ = true;
    ++users()[plistName_];
}

ScreenSheet::~ScreenSheet() {
    if (!loaded_) return;
    auto it = users().find(plistName_);
    if (it == users().end() || --it->second > 0) return;
    users().erase(it);
    loom::Controller::instance().getFrameCache().removeSheet(plistName_);
}
