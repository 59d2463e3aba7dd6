/*
 * Adds the engine's modules in a fixed order, as the options ask, and returns pointers to them.
 * Sound, drawing, input and ads depend on the options, while physics, particles and the camera rig
 * are added in each run that gets past the drawing check. The options come by value because the
 * audio device and the script are moved out of them.
 */
#include "platform/EngineModules.h"

#include "platform/ads/AdSettings.h"
#include "platform/ads/LocalAdService.h"
#include "platform/audio/AudioModule.h"
#include "platform/camera/CameraRig.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScriptModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SceneLightSources.h"
#include "platform/window/WindowDriver.h"

namespace platform {

Result<EngineModuleSet> AddEngineModules(Engine& engine, EngineModuleOptions options) {
    EngineModuleSet set;
    if (options.audio) set.audio = &engine.AddModule<AudioModule>(std::move(options.audio));
    if (options.window || options.draw) {
        set.render = options.window ? &engine.AddModule<RenderModule>(options.window->Renderer())
                                    : &engine.AddModule<RenderModule>();
        // On failure this stops before the light sources, input and everything after them are
        // added.
        if (Status s = set.render->Ready(); !s) return Result<EngineModuleSet>::Failure(s.Error());
        // Every frame it draws covers the whole window.
        if (options.window) options.window->SetClearsFrames(false);
        engine.AddModule<SceneLightSources>();
    }
    // A script needs the input module to feed, so it brings that module in even when `input` is
    // false.
    if (options.input || options.script) {
        set.input = &engine.AddModule<InputModule>();
        if (options.window) set.input->ConnectWindow(*options.window);
        if (options.script) {
            set.script = &engine.AddModule<InputScriptModule>(std::move(*options.script));
            set.input->ConnectScript(*set.script);
        }
    }
    set.physics = &engine.AddModule<PhysicsWorld>();
    set.particles = &engine.AddModule<ParticleModule>();
    set.cameras = &engine.AddModule<CameraRig>();
    if (options.ads) {
        // Shipped() reads its file on first use, so AdSettings::UseFile has to be called before
        // this to change the placements.
        set.ads = &engine.AddModule<LocalAdService>(AdSettings::Shipped().placements, *options.ads);
    }
    return set;
}

}  // namespace platform
