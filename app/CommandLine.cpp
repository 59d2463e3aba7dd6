/*
 * Turns the program's arguments into an Options value, or into one message and an exit code when
 * the run must not start. CLI11 writes most values straight into the Options fields. The values
 * whose absence matters pass through locals and reach their optional fields after parsing. Rules
 * that span two options come last, in one if-chain, so the first broken rule is the one reported.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "platform/storage/FileFaults.h"

namespace dusklore_app {

// A request for help ends with stop set and exitCode 0, a bad argument with stop set and exitCode
// 2, so the caller must test stop before it uses the options.
ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    CLI::App app{"Dusklore: walk the dark by its echoes", "dusklore"};
    // The save tool is named here for the help text alone: main sends "save" elsewhere before this
    // parser runs.
    app.footer(
        "Close the window to quit. Saves, preferences and the log live in the per-user data "
        "folder (see --data-dir).\nThe save tool: dusklore save show|to-json|from-json "
        "(dusklore save --help).");
    app.add_option("--scene", o.scene,
                   "Start at this scene instead of the first of the scene list");
    app.add_flag("--headless", o.headless, "Run with no window (needs --frames or --seconds)");
    // This 0 cannot mean "not given" by itself; the option's count() decides after parsing whether
    // the value is copied into the options.
    long frames = 0;
    double seconds = 0;
    // CLI11's own range check prints the largest double in full; say what is wanted instead.
    const CLI::Validator wholeFrames(
        [](std::string& text) {
            std::size_t used = 0;
            long n = 0;
            try {
                n = std::stol(text, &used);
            } catch (...) {
                used = 0;
            }
            // stol stops at the first character it cannot use, so the whole text must have been
            // consumed: "12abc" gives used 3 against size 6 and is refused. Empty text makes used
            // and size both 0, and n, still 0, refuses it. An empty return string means the value
            // passes.
            return used == text.size() && n >= 1 ? "" : "expected a whole number of at least 1";
        },
        "INT>=1");
    const CLI::Validator positiveSeconds(
        [](std::string& text) {
            std::size_t used = 0;
            double s = 0;
            try {
                s = std::stod(text, &used);
            } catch (...) {
                used = 0;
            }
            // stod also reads "inf" and "nan"; the comparison refuses nan and isfinite refuses
            // infinity.
            return used == text.size() && s > 0 && std::isfinite(s)
                       ? ""
                       : "expected a number of seconds above 0";
        },
        "SECONDS>0");
    auto* framesOption =
        app.add_option("--frames", frames, "Stop after this many frames")->check(wholeFrames);
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Stop after this many seconds of run time")
            ->check(positiveSeconds);
    app.add_option("--fps", o.fps, "Frames per second of a headless run")
        ->check(CLI::Range(1.0f, 1000.0f));
    app.add_option("--data-dir", o.dataDir, "Folder for the save, preferences and log");
    app.add_option("--log", o.logFile,
                   "Write the log to this file instead of log.txt in the data folder");
    unsigned seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random-number generator");
    app.add_option("--input", o.inputScript,
                   "Replay scripted input from this file (a --record file replays that run)")
        ->check(CLI::ExistingFile);
    unsigned monkey = 0;
    auto* monkeyOption = app.add_option(
        "--monkey", monkey,
        "Random but reproducible taps, holds, keys, stick, tilt, pauses and focus changes "
        "from this seed, in place of --input (needs --frames or --seconds)");
    app.add_option("--record", o.recordFile,
                   "Write every frame's time step and input into this file, for --input");
    app.add_option("--audio-out", o.audioOut,
                   "Render everything the game plays into this WAV file");
    app.add_option("--screenshot", o.screenshot, "Headless: write the last frame to this PNG file");
    app.add_option("--screenshots", o.screenshotFolder,
                   "Headless: write frames as PNG files into this folder")
        ->check(CLI::ExistingDirectory);
    auto* everyOption =
        app.add_option("--every", o.screenshotEvery, "With --screenshots: every N-th frame")
            ->check(wholeFrames);
    app.add_flag("--overview", o.overview,
                 "Show the whole scene lit, without the interface (headless pictures are " +
                     std::to_string(kOverviewLongSide) + " pixels on the long side)");
    app.add_flag("--phone", o.phone,
                 "Play as on a phone: steer by tilt (the input script's gravity or the "
                 "accelerometer), not by keys");
    // RunGame treats every word other than "fail" and "not-ready" as normal, so a misspelt mode
    // has to be refused here.
    app.add_option("--ads", o.ads,
                   "The local test ads: normal, not-ready (no ad is ever ready) or fail (every "
                   "ad fails to play)")
        ->check(CLI::IsMember({"normal", "not-ready", "fail"}));
    app.add_option("--inject-file-error", o.injectFileError,
                   "For checks: make this step of every file call in the data folder fail with "
                   "this error, as STEP:ERROR (write:ENOSPC, open-read:EACCES, rename:EROFS, "
                   "folder-flush:EIO...)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // RunGame parses this text again and dereferences the result without a test, so a
                // text that does not parse must stop here.
                auto fault = platform::FileFaults::Parse(text);
                return fault ? std::string() : fault.Error();
            },
            "STEP:ERROR"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so its handler must stand first or --help
        // would end as an error.
        parsed.message = app.help();
        parsed.stop = true;
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.message = std::string("dusklore: ") + e.what() + " (see --help)";
        parsed.exitCode = 2;
        parsed.stop = true;
        return parsed;
    }
    // Counting the option keeps a given zero apart from an absent one: --seed 0 sets the optional
    // to 0, while no --seed leaves it empty.
    if (framesOption->count()) o.frames = frames;
    if (secondsOption->count()) o.seconds = seconds;
    if (seedOption->count()) o.seed = seed;
    if (monkeyOption->count()) o.monkey = monkey;
    if (!o.headless && (!o.screenshot.empty() || !o.screenshotFolder.empty())) {
        parsed.message = "dusklore: --screenshot and --screenshots need --headless";
        parsed.exitCode = 2;
        parsed.stop = true;
    } else if (everyOption->count() && o.screenshotFolder.empty()) {
        // The count is tested because a given --every 1 looks the same as the default.
        parsed.message = "dusklore: --every needs --screenshots DIR";
        parsed.exitCode = 2;
        parsed.stop = true;
    } else if (o.monkey && !o.inputScript.empty()) {
        parsed.message = "dusklore: --monkey and --input cannot both steer";
        parsed.exitCode = 2;
        parsed.stop = true;
    } else if (o.monkey && !o.frames && !o.seconds) {
        // RunGame works out how long the random input lasts from one of these two values.
        parsed.message = "dusklore: --monkey needs --frames N or --seconds S";
        parsed.exitCode = 2;
        parsed.stop = true;
    } else if (o.headless && !o.frames && !o.seconds && o.inputScript.empty()) {
        // A script may bring its own length, so a headless run with --input passes here; RunGame
        // refuses it later if the script holds no frame times.
        parsed.message = "dusklore: a headless run needs --frames N or --seconds S";
        parsed.exitCode = 2;
        parsed.stop = true;
    }
    return parsed;
}

}  // namespace dusklore_app
