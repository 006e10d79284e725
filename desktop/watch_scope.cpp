/*
 * Sets the running engine up for a watched run while a WatchScope lives, then restores the
 * session's store, host and frame size.
 */
#include "watch_scope.h"

#include "core/controller.h"
#include "data/store.h"
#include "desktop_host.h"
#include "platform/host_call.h"

namespace {

// The fixed-width rule keeps the design width and takes the height from the frame.
void useFrame(loom::Size frame) {
    loom::Controller& controller = loom::Controller::instance();
    // Read before the frame changes; of this size only the width is kept.
    const loom::Size design = controller.getWinSize();
    controller.setFrameSize(frame);
    controller.setDesignSizeFixedWidth(design);
}

}  // namespace

WatchScope::WatchScope(loom::Size frame, bool logHostCalls)
    : frame_(loom::Controller::instance().getFrameSize()), logHostCalls_(logHostCalls) {
    loom::Controller& controller = loom::Controller::instance();
    saves_ = controller.setStore(loom::Store::openInMemory());
    loom::HostCall::install(nullptr);
    useFrame(frame);
}

WatchScope::~WatchScope() {
    useFrame(frame_);
    loom::Controller::instance().setStore(std::move(saves_));
    // The old host was not stored, just its logging choice, so a new one is installed.
    installDesktopHost(logHostCalls_);
}
