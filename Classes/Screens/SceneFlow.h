#pragma once

// The scene changes the screens make, all under the same fade.
namespace SceneFlow {

inline constexpr float kFadeSeconds = 0.8f;
inline constexpr const char* kEnterEffect = "SE_Enter.mp3";
inline constexpr const char* kTitleMusic = "BGM_Title.mp3";

// The button effect every handler starts with (played once, no loop).
void playEnterEffect();

void toTitle();
void toSelect(bool restartMusic);
// A normal run of the current stage; the title when the stage cannot be built.
void toPlay();

}  // namespace SceneFlow
