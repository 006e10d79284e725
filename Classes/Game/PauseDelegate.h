#pragma once

// What the pause overlay's buttons ask of the screen that opened it. Every answer
// does nothing unless the screen overrides it.
class PauseDelegate {
public:
    virtual ~PauseDelegate() = default;
    virtual void restartTouched() {}
    virtual void titleTouched() {}
    virtual void moreAppsTouched() {}
    virtual void playTouched() {}
};
