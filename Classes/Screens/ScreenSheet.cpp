#include "Screens/ScreenSheet.h"

#include "core/controller.h"
#include "graphics/frame_cache.h"
#include "platform/log.h"

ScreenSheet::ScreenSheet(std::string plistName) : plistName_(std::move(plistName)) {
    loom::Result<void> added = loom::Controller::instance().getFrameCache().addSheet(plistName_);
    if (!added) {
        // The screen still comes up, only without these pictures: bad content, not a bug.
        loom::logLine(loom::LogLevel::Warn, "Screens", "%s", added.error().c_str());
        return;
    }
    loaded_ = true;
}

ScreenSheet::~ScreenSheet() {
    // A holder that outlives the engine (static teardown) has nothing left to give back.
    if (loaded_ && loom::Controller::exists())
        loom::Controller::instance().getFrameCache().removeSheet(plistName_);
}
