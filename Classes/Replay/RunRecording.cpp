#include "RunRecording.h"

#include "core/controller.h"
#include "platform/log.h"

namespace {

constexpr const char* kTag = "replay";

}  // namespace

RunRecording::RunRecording(std::string saveFolder)
    : recorder_([this](const Replay& replay) { keep(replay); }) {
    if (!saveFolder.empty()) library_.emplace(std::move(saveFolder));
    loom::Controller::instance().setTouchObserver(
        [this](loom::TouchPhase phase, loom::Vec2 location, int finger) {
            recorder_.onTouch(phase, location, finger);
        });
}

RunRecording::~RunRecording() {
    // A host that never shut the game down lets this go at the process's exit, possibly
    // after the controller: the run is kept all the same.
    if (loom::Controller::exists()) loom::Controller::instance().setTouchObserver({});
    recorder_.finish();
}

void RunRecording::keep(const Replay& replay) const {
    if (!library_) return;
    if (auto kept = library_->keep(replay); !kept) {
        loom::logLine(loom::LogLevel::Warn, kTag, "replay not kept: %s", kept.error().c_str());
        return;
    }
    loom::logLine(loom::LogLevel::Info, kTag, "replay kept: %s",
                  library_->lastPath(replay.stage).c_str());
}
