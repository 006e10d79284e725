/*
 * Clears process-wide state by calling each holder's own static reset, so any new holder needs a
 * call added here too.
 */
#include "GameProcess.h"

#include "Game/PlayControls.h"
#include "Screens/MenuFocus.h"
#include "Utils/GameViewHelper.h"
#include "Utils/RandomHelper.h"
#include "platform/host_call.h"

void resetGameProcessState() {
    PlayControls::setInvincible(false);
    PlayControls::setRunEndListener({});
    MenuFocus::reset();
    RandomHelper::useSystem();
    GameViewHelper::resetBGScaleRate();
    loom::HostCall::install(nullptr);
}
