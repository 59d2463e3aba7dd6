#pragma once

#include <optional>
#include <string>

namespace dusklore_app {

// Pixels along the longer side of a headless overview picture.
inline constexpr int kOverviewLongSide = 1600;

// What the command line asked for.
struct Options {
    std::string scene;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    float fps = 60;
    std::string dataDir;
    std::string logFile;
    std::optional<unsigned> seed;
    std::string inputScript;
    // Random but reproducible input from this seed in place of a script (soak runs).
    std::optional<unsigned> monkey;
    // Writes everything the run receives here, as a script that --input replays.
    std::string recordFile;
    std::string audioOut;
    // Headless runs only: the last frame as a PNG file, and every `screenshotEvery`-th frame
    // into a folder.
    std::string screenshot;
    std::string screenshotFolder;
    int screenshotEvery = 1;
    // Shows the whole scene lit all over, without the screen interface: a map of a stage, in a
    // window or as headless pictures (then as large as kOverviewLongSide).
    bool overview = false;
    bool phone = false;
    // How the local test ad service behaves: "normal", "not-ready" or "fail".
    std::string ads = "normal";
    // Makes one step of every file call in the data folder fail ("write:ENOSPC"), to check
    // that the game plays on and loses nothing when the disk is full or a folder read-only.
    std::string injectFileError;
};

}  // namespace dusklore_app
