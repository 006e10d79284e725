#pragma once

#include <string>

// A sprite sheet in the frame cache for as long as its holder lives: one of the sheet's
// users, which the cache counts. Screens of one kind may overlap during a fade (a new
// result screen built while the old one is still shown), so the sheet leaves the cache
// with its last user.
class ScreenSheet {
public:
    explicit ScreenSheet(std::string plistName);
    ~ScreenSheet();
    ScreenSheet(const ScreenSheet&) = delete;
    ScreenSheet& operator=(const ScreenSheet&) = delete;

    // Whether the sheet's frames are in the cache (a failure has been logged).
    bool isLoaded() const { return loaded_; }

private:
    std::string plistName_;
    bool loaded_ = false;
};
