/*
 * Plays a script in a headless brevlin that photographs the screen at given seconds, and returns
 * the pictures as packed RGB pixels, with the luminance and contrast sums used to measure them.
 * takeShots writes the script, lets the program run to its end and only then decodes the PNGs
 * through readShot. Script, save data and pictures share one temporary folder per call. A failure
 * fills error and returns no shots; success leaves error untouched, so callers pass it in empty.
 */
#include "screen_shots.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "program_run.h"
#include "temp_folder.h"

namespace screens {

namespace {

namespace fs = std::filesystem;

bool readShot(const fs::path& file, Shot& shot) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()),
                                                                    SDL_FreeSurface);
    if (!loaded) return false;
    // Whatever format the PNG has, this yields three bytes a pixel in the order R, G, B, which the
    // copying below relies on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    if (!rgb) return false;
    shot.width = rgb->w;
    shot.height = rgb->h;
    shot.rgb.resize(static_cast<std::size_t>(3) * rgb->w * rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        // Surface rows may be padded to pitch bytes, so each is copied alone: at 640 pixels wide,
        // row 2 lands at byte 3840.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        std::copy(row, row + 3 * rgb->w, shot.rgb.begin() + 3 * static_cast<long>(y) * rgb->w);
    }
    return true;
}

double linear(std::uint8_t c) {
    const double s = c / 255.0;
    // The sRGB curve: byte 10 (0.039) takes the straight part, byte 11 (0.043) the power.
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

std::vector<Shot> takeShots(const std::vector<std::string>& options,
                            const std::vector<double>& seconds, std::string& error,
                            const std::string& input) {
    const loom::test::TempFolder scratchDir;
    if (scratchDir.path().empty()) {
        error = "no scratch folder";
        return {};
    }
    const fs::path scratch = scratchDir.path();
    const fs::path script = scratch / "script.txt";
    {
        std::ofstream out(script);
        // Must end in a newline if not empty, or the first shot line would join its last.
        out << input;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "%.3f shot %s/shot_%04zu.png\n", seconds[i],
                          scratch.c_str(), i);
            out << line;
        }
    }
    std::vector<std::string> args = {"--headless",
                                     "--frame",
                                     "640x1136",
                                     "--resources",
                                     BREVLIN_RESOURCES_DIR,
                                     "--data-dir",
                                     (scratch / "data").string(),
                                     "--script",
                                     script.string()};
    args.insert(args.end(), options.begin(), options.end());
    const auto run =
        loom::test::runProgram(BREVLIN_PROGRAM, args, loom::test::ErrorStream::MergedIntoOut);
    if (run.status != 0) {
        error = "brevlin exited with " + std::to_string(run.status) + ":\n" + run.out;
        return {};
    }
    std::vector<Shot> shots;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shot_%04zu.png", i);
        const fs::path file = scratch / name;
        // Stopping here keeps shots[i] paired with seconds[i], provided the seconds ascend; a
        // short run is no error.
        if (!fs::exists(file)) break;  // the run ended before this moment
        Shot shot;
        shot.seconds = seconds[i];
        if (!readShot(file, shot)) {
            error = file.string() + ": " + IMG_GetError();
            return {};
        }
        shots.push_back(std::move(shot));
    }
    return shots;
}

double luminance(const std::uint8_t* rgb) {
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

// Runs from 1 for equal luminances to 1.05 / 0.05 = 21 for white and black, in either order.
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace screens
