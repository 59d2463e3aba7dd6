/*
 * Sets up and takes down the process-wide state an engine test needs. The constructor registers
 * classes, points the data folder at a new directory and starts log capture before it creates the
 * engine, then reseeds and adds audio. The destructor drops the driver and engine first, then ends
 * the capture and deletes the directory.
 */
#include "TestWorld.h"

#include <algorithm>
#include <random>

#include "GameClasses.h"
#include "TestClasses.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"

namespace testkit {

std::string MakeTempDir(const std::string& tag) {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("dusklore-" + tag + "-" + std::to_string(rd()));
        // create_directory returns false for a name that exists, so the loop draws another number;
        // other errors throw.
        if (std::filesystem::create_directory(dir)) return dir.string();
    }
}

TestWorld::TestWorld(float framesPerSecond) {
    Dusklore::RegisterGameClasses();
    RegisterTestClasses();
    dataDir_ = MakeTempDir("test");
    platform::DataFolder::SetPath(dataDir_);
    platform::Log::SetEchoToStderr(false);
    platform::Log::BeginCapture();
    // Everything else starts fresh with the engine's own services.
    engine_ = std::make_unique<platform::Engine>();
    platform::Random::Reseed(1);
    // Sound keeps its playing state in game time on a silent device, as in a headless run.
    engine_->AddModule<platform::AudioModule>(
        std::move(*platform::AudioModule::OpenDevice("", true)));
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_, framesPerSecond);
}

TestWorld::~TestWorld() {
    // The driver was built on a reference to the engine, so it goes first.
    driver_.reset();
    engine_.reset();
    platform::Log::EndCapture();
    platform::Log::SetEchoToStderr(true);
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

platform::Scene& TestWorld::NewScene(const std::string& name) {
    return engine_->NewEmptyScene(name);
}

const std::vector<std::string>& TestWorld::LogLines() const {
    return platform::Log::Captured();
}

bool TestWorld::Logged(const std::string& line) const {
    const auto& lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testkit
