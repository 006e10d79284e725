#pragma once

#include <string>

// What the desktop host tells the player goes out as this event, with the text (a
// const std::string*) as its data; the session draws it as a note over the game.
inline constexpr const char* kNoticeEvent = "desktop:notice";

// RANKING was pressed; the session, which knows the save folder, opens the panel.
inline constexpr const char* kRankingEvent = "desktop:ranking";

// Tells the player what a host button did: the log line, and the note over the game.
void showNotice(const std::string& text);

// The best of each stage, one line each, for the RANKING button.
std::string bestsText();
