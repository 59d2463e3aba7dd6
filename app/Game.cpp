/*
 * Sets up one run of the game from the options, plays it and returns the exit code. The data
 * folder and log come first, then the input script, engine, window, audio device and modules; the
 * first scene loads once all of these are in place. A WindowDriver or a HeadlessDriver then runs
 * the frames, and a null window pointer marks the headless case throughout. Failures return early:
 * 2 for an unusable script, scene name, recording file or run length, 1 for the rest.
 */
#include "Game.h"

#include <cstdio>
#include <memory>

#include "GameClasses.h"
#include "platform/EngineModules.h"
#include "platform/audio/AudioModule.h"
#include "platform/camera/OverviewCamera.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Monkey.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UiModule.h"
#include "platform/window/WindowDriver.h"
#include "shared/GameSettings.h"

namespace dusklore_app {

using namespace platform;

namespace {
// How many recorded steps a run limited to `frames` or `seconds` plays (0: all of them).
long StepsWithin(const std::vector<float>& steps, std::optional<long> frames,
                 std::optional<double> seconds) {
    // A frame limit wins over a time limit when both are given.
    if (frames) return *frames;
    if (!seconds) return 0;
    double run = 0;
    long count = 0;
    for (float step : steps) {
        // The test comes before the step is added, so the step that crosses the limit still
        // counts: steps of 0.5 s with a limit of 1.2 s give 3. A limit above 0 thus yields at
        // least 1 for a list with steps, which keeps the result clear of the 0 that means all.
        if (run >= *seconds) break;
        run += step;
        ++count;
    }
    return count;
}
}  // namespace

int RunGame(const Options& options) {
    Dusklore::RegisterGameClasses();
    // The default log path and the fault's path part below are both taken from the data folder, so
    // it must be chosen before them.
    if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
    Log::SetFile(options.logFile.empty() ? DataFolder::File("log.txt") : options.logFile);
    if (!options.injectFileError.empty()) {
        FileFaults::Fault fault = *FileFaults::Parse(options.injectFileError);
        fault.pathPart = DataFolder::Path();
        FileFaults::Set(fault);
    }
    if (options.phone) Device::PlayAsPhone();

    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        auto loaded = InputScript::Load(options.inputScript);
        if (!loaded) {
            std::fprintf(stderr, "dusklore: %s\n", loaded.Error().c_str());
            return 2;
        }
        script = std::move(*loaded);
    }
    // The frame times are taken now because the script itself is moved into the modules further
    // down. They stay empty without a script, and also when a script has none.
    const std::vector<float> steps = script ? script->FrameTimes() : std::vector<float>{};
    // This completes the parser's length check, now that the script is read. The last branch of
    // the headless run relies on it when it dereferences options.seconds.
    if (options.headless && !options.frames && !options.seconds && steps.empty()) {
        std::fprintf(stderr,
                     "dusklore: a headless run needs --frames N or --seconds S, or a recorded "
                     "--input\n");
        return 2;
    }

    Engine engine;
    if (options.seed) Random::Reseed(*options.seed);
    Dusklore::GameSettings::Apply();
    std::string first = options.scene;
    if (first.empty()) {
        // Calling front() on an empty list would be undefined, hence the count first.
        if (engine.Scenes().Count() == 0) {
            std::fprintf(stderr, "dusklore: the scene list is empty\n");
            return 1;
        }
        first = engine.Scenes().Names().front();
    }
    // A wrong name is reported before a window or an audio device is opened.
    if (!SceneLoader::Exists(first)) {
        std::fprintf(stderr, "dusklore: no scene named \"%s\"\n", first.c_str());
        return 2;
    }

    // Declared after the engine, so it is destroyed before the engine it was built on. The modules
    // get a plain pointer to it; ownership stays here.
    std::unique_ptr<WindowDriver> window;
    if (!options.headless) {
        window = std::make_unique<WindowDriver>(engine);
        if (Status s = window->Open("Dusklore"); !s) {
            std::fprintf(stderr,
                         "dusklore: %s; run with --headless --seconds S to play without a window\n",
                         s.Error().c_str());
            return 1;
        }
    }
    // The second argument is true just for a headless run that writes no WAV file.
    auto device =
        AudioModule::OpenDevice(options.audioOut, options.headless && options.audioOut.empty());
    if (!device) {
        std::fprintf(stderr, "dusklore: %s\n", device.Error().c_str());
        return 1;
    }
    EngineModuleOptions modules;
    modules.audio = std::move(*device);
    modules.window = window.get();
    // A headless run draws only when someone will look at the pictures: drawing in software
    // costs far more than the game itself.
    modules.draw = !options.screenshot.empty() || !options.screenshotFolder.empty();
    if (options.monkey) {
        // Seconds win if given; otherwise 600 frames at 60 per second make 10 seconds of events.
        // The parser has made sure that --monkey comes with one of the two.
        const double seconds =
            options.seconds.value_or(static_cast<double>(options.frames.value_or(0)) / options.fps);
        script = InputScript::FromEvents(Monkey::Events(*options.monkey, seconds,
                                                        static_cast<float>(Screen::Width()),
                                                        static_cast<float>(Screen::Height())));
    }
    modules.script = std::move(script);
    modules.ads->mode = options.ads == "fail"        ? LocalAdOptions::Mode::Fail
                        : options.ads == "not-ready" ? LocalAdOptions::Mode::NotReady
                                                     : LocalAdOptions::Mode::Normal;
    auto added = AddEngineModules(engine, std::move(modules));
    if (!added) {
        std::fprintf(stderr, "dusklore: %s\n", added.Error().c_str());
        return 1;
    }
    // The recorder is attached before any frame is driven, so the recording begins with the first
    // one.
    if (!options.recordFile.empty()) {
        auto recorder = InputRecorder::Open(options.recordFile);
        if (!recorder) {
            std::fprintf(stderr, "dusklore: %s\n", recorder.Error().c_str());
            return 2;
        }
        added->input->RecordTo(std::move(*recorder));
    }
    // This pointer can be null, so each use below tests it.
    RenderModule* render = added->render;
    if (options.overview) {
        // After the camera rig, so that it has the last word on the main camera.
        engine.AddModule<OverviewCamera>(window ? std::nullopt
                                                : std::optional<int>(kOverviewLongSide));
        if (render) render->SetFullyLit(true);
        UiModule::SetInterfaceHidden(true);
    }
    if (render && !options.screenshotFolder.empty())
        render->SaveScreenshotsEvery(options.screenshotFolder, options.screenshotEvery);
    // Headless, only the pictures saved are drawn: the frames between would cost far more
    // than the game itself.
    if (render && !window) render->DrawOnlySavedFrames();

    if (Status s = engine.LoadSceneNow(first); !s) {
        std::fprintf(stderr, "dusklore: %s\n", s.Error().c_str());
        return 1;
    }
    if (window) {
        if (!steps.empty()) window->PlaySteps(steps);
        // Here 0 means no limit, and without either option the window runs until it is closed. The
        // parser accepts no 0 from the user, so the two cannot be confused.
        window->Run(options.frames.value_or(0), options.seconds.value_or(0));
        if (added->audio) added->audio->FadeOutForClose();
    } else {
        HeadlessDriver driver(engine, options.fps);
        // Recorded steps come before the fixed frame rate: the replay uses their own lengths, and
        // --frames or --seconds merely shorten it.
        if (!steps.empty())
            driver.RunSteps(steps, StepsWithin(steps, options.frames, options.seconds));
        else if (options.frames)
            driver.RunFrames(*options.frames);
        else
            driver.RunSeconds(*options.seconds);
    }
    if (render && !options.screenshot.empty()) {
        // The last frame of a headless run may have been skipped by DrawOnlySavedFrames, so it is
        // drawn now, before it is saved.
        if (!window) render->DrawNow();
        if (Status s = render->SaveScreenshot(options.screenshot); !s) {
            std::fprintf(stderr, "dusklore: %s\n", s.Error().c_str());
            // The game has already been played at this point, so the preferences are kept even
            // though the picture failed.
            Preferences::Save();
            return 1;
        }
    }
    Preferences::Save();
    return 0;
}

}  // namespace dusklore_app
