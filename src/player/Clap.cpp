#include "player/Clap.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "player/OnFootstepParticleCollision.h"
#include "player/Player.h"
#include "progress/DataManager.h"
#include "stage/Hud.h"
#include "stage/Stage.h"

namespace Dusklore {

using platform::Time;
using platform::Vector2;

namespace {

// From the strongest down; a hold takes the first row it passes whose emitter is configured.
struct ClapLevel {
    float minHold;
    std::size_t emitter;
    bool quiet;
    float pitch;
    float vol;
};
constexpr ClapLevel kClapLevels[] = {
    {1.5f, 3, false, 0.7f, 1.0f},
    {1.0f, 2, false, 0.7f, 0.75f},
    {0.5f, 1, false, 0.75f, 0.5f},
    {0.1f, 0, true, 1.0f, 0.25f},
};

// Claps are free on the first two stages.
constexpr int kFirstPaidLevel = 3;

}  // namespace

void Clap::Describe(platform::ClassBuilder<Clap>& d) {
    d.Inherit<Touchable>();
    d.Field("echolocators", &Clap::echolocators);
    d.Field("clapSound", &Clap::clapSound);
    d.Field("player", &Clap::player);
}

void Clap::Awake() {
    touchStarted = false;
    Stage* stage = player ? player->stage : nullptr;
    Hud* hud = stage ? stage->hud : nullptr;
    if (!hud) return;
    turtleSetConnection = hud->OnTurtleSet.Add([this](bool enabled) { onTurtleSet(enabled); });
}

// Switching stealth mode with a touch on the HUD must not clap as well.
void Clap::onTurtleSet(bool) {
    touchStarted = false;
    turtleSetFrame = Time::FrameCount();
}

void Clap::touchBegan(Vector2) {
    touchStarted = turtleSetFrame != Time::FrameCount();
    startTouch = static_cast<float>(Time::GameTime());
}

void Clap::touchEnded(Vector2) {
    if (player && player->stage && player->stage->IsPaused()) {
        touchStarted = false;
        return;
    }
    if (touchStarted) echolocate(static_cast<float>(Time::GameTime()) - startTouch);
    touchStarted = false;
}

void Clap::echolocate(float hold) {
    for (const ClapLevel& level : kClapLevels) {
        if (hold <= level.minHold || echolocators.size() <= level.emitter) continue;
        if (platform::ParticleSystem* locator = echolocators[level.emitter]) {
            clap(*locator, level.quiet, level.pitch, level.vol);
        }
        return;
    }
}

void Clap::clap(platform::ParticleSystem& clapLocator, bool isQuiet, float pitch, float vol) {
    const int claps = DataManager::Claps();
    const bool paid = !isQuiet && DataManager::CurrentLevel() >= kFirstPaidLevel;
    if (paid && claps <= 0) {
        showAdMenu();
        return;
    }
    clapLocator.Play();
    playClapSound(pitch, vol);
    // A quiet clap lights the world without telling anyone where it came from.
    if (isQuiet) return;
    setEchoOrigin(clapLocator);
    if (paid) useClap();
}

void Clap::setEchoOrigin(platform::ParticleSystem& clapLocator) {
    if (auto* origin = clapLocator.GetComponent<OnFootstepParticleCollision>()) {
        origin->SetParticleOrigin(GetTransform().Position());
    }
}

void Clap::playClapSound(float pitch, float vol) {
    if (!clapSound) return;
    // The pitch stays until the next clap.
    clapSound->SetPitch(pitch);
    clapSound->PlayOneShot(clapSound->clip, vol);
}

void Clap::useClap() {
    DataManager::UseClap();
}

void Clap::showAdMenu() {
    if (player && player->stage) player->stage->ShowAdMenu();
}

}  // namespace Dusklore
