#pragma once

#include <string>

#include "platform/EngineModules.h"

namespace testkit {

class TestWorld;

// Starts the game as the executable runs it headless, on the shipped scene `scene`: no save
// yet, the clock a day after its epoch (so the ad manager's look at it reads the same each
// run) and the engine's modules. Returns the input module; null, with a test failure, when
// the modules or the scene cannot be had.
platform::InputModule* StartGame(TestWorld& world, const std::string& scene,
                                 platform::EngineModuleOptions modules = {});

}  // namespace testkit
