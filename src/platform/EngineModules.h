#pragma once

#include <memory>
#include <optional>

#include "platform/ads/LocalAdOptions.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Result.h"
#include "platform/input/InputScript.h"

namespace platform {

class AudioModule;
class CameraRig;
class Engine;
class LocalAdService;
class InputModule;
class InputScriptModule;
class ParticleModule;
class PhysicsWorld;
class RenderModule;
class WindowDriver;

// What a run of the game needs from the engine's modules.
struct EngineModuleOptions {
    // Where sound goes; none leaves the sound module to the caller (the test kit adds one).
    std::unique_ptr<AudioDevice> audio;
    // Draws into this window; without one, draws off-screen only when `draw` is set.
    WindowDriver* window = nullptr;
    bool draw = false;
    // Reads the player's input: the window's events and, when given, a scripted input.
    bool input = true;
    std::optional<InputScript> script;
    // The local test ad service and how it behaves; none for no ad service.
    std::optional<LocalAdOptions> ads = LocalAdOptions{};
};

// The modules that were added; null where the options left one out.
struct EngineModuleSet {
    AudioModule* audio = nullptr;
    RenderModule* render = nullptr;
    InputModule* input = nullptr;
    InputScriptModule* script = nullptr;
    PhysicsWorld* physics = nullptr;
    ParticleModule* particles = nullptr;
    CameraRig* cameras = nullptr;
    LocalAdService* ads = nullptr;
};

// Adds the game's modules to `engine` in the one order their hooks must run in each frame:
// sound, drawing (with the scene's light sources), input (the window's, then the script's),
// 2D physics, particles, the camera rig, the ad service (its placements from the ad settings). The
// executable, the playthrough tests and the benchmarks all build their engine through this. Fails,
// naming why, when the drawing surface cannot be made.
Result<EngineModuleSet> AddEngineModules(Engine& engine, EngineModuleOptions options);

}  // namespace platform
