// Feeds arbitrary text to the input-script reader. Whatever it accepts is played into a headless
// engine for a few frames, so that every value the reader lets through reaches the input state,
// the screen size and the pointer without fault.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "platform/EngineModules.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

namespace {

constexpr long kFrames = 40;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = platform::InputScript::Parse(text, "input.txt");
    if (!script) {
        fuzzkit::Require(script.Error().rfind("input.txt", 0) == 0);
        return 0;
    }
    const std::vector<float> steps = script->FrameTimes();
    platform::Engine engine;
    platform::EngineModuleOptions options;
    options.ads.reset();
    options.script = std::move(*script);
    fuzzkit::Require(platform::AddEngineModules(engine, std::move(options)).Ok());
    engine.NewEmptyScene("Fuzz");
    platform::HeadlessDriver driver(engine, 50);
    if (steps.empty()) {
        driver.RunFrames(kFrames);
    } else {
        driver.RunSteps(steps, kFrames);
    }
    return 0;
}
