/*
 * Sends the desktop host's messages to the log and to the event's listeners, and puts the best
 * results into words.
 */
#include "host_notice.h"

#include "Game/GameScene.h"
#include "Utils/Stages.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"

void showNotice(const std::string& text) {
    // Goes through "%s" because a text may hold percent signs, as bestsText() does.
    loom::logLine(loom::LogLevel::Info, "DesktopHost", "%s", text.c_str());
    std::string shown = text;
    // The data points at a local string, gone once this returns; a listener that needs the text
    // longer must copy it.
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kNoticeEvent, &shown);
}

std::string bestsText() {
    std::string text = "Best per stage:";
    for (int stage = 1; stage <= kStageCount; ++stage) {
        text += "\nStage " + std::to_string(stage) + ": " +
                std::to_string(GameScene::getBestPoint(GameModeNormal, stage)) + "%";
    }
    return text;
}
