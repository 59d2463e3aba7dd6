#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"

namespace testkit {

// A headless engine with a fresh temporary data folder, a captured log and a fixed frame
// time. The engine brings fresh services (time, random numbers, preferences, progress...), so
// nothing one test did reaches the next.
class TestWorld {
  public:
    explicit TestWorld(float framesPerSecond = 50);
    ~TestWorld();

    platform::Engine& GetEngine() { return *engine_; }
    platform::Scene& NewScene(const std::string& name = "Test");
    platform::Scene& GetScene() { return engine_->ActiveScene(); }
    void Frames(long n) { driver_->RunFrames(n); }
    void Seconds(double s) { driver_->RunSeconds(s); }
    float FrameTime() const { return driver_->FrameTime(); }
    const std::string& DataDir() const { return dataDir_; }
    const std::vector<std::string>& LogLines() const;
    bool Logged(const std::string& line) const;

  private:
    std::string dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::HeadlessDriver> driver_;
};

// A fresh empty folder under the system's temporary folder, removed by the caller.
std::string MakeTempDir(const std::string& tag);

}  // namespace testkit
