/*
 * Lights an echo emitter on request and stops it from a timed sequence; direct calls and scene
 * events both end in SetTarget, which restarts that sequence.
 */
#include "creatures/FriendStatic.h"

#include "platform/core/ClassBuilder.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"

namespace Dusklore {

namespace {
constexpr float kLitSeconds = 4.0f;
}

void FriendStatic::Describe(platform::ClassBuilder<FriendStatic>& d) {
    d.Field("echoLocator", &FriendStatic::echoLocator);
    d.Operation("SetTarget", &FriendStatic::setTargetFromEvent);
}

void FriendStatic::Start() {
    if (!echoLocator) echoLocator = GetComponent<platform::ParticleSystem>();
}

void FriendStatic::OnParticleTrigger() {
    platform::Log::Write("Enemy Particle triggered");
}

void FriendStatic::SetTarget(platform::SceneObject*) {
    // Ends a countdown still waiting: with calls at 0 s and 3 s, the emitter must stop at about 7
    // s, not at 4 s.
    StopAllSequences();
    if (!echoLocator) echoLocator = GetComponent<platform::ParticleSystem>();
    if (echoLocator) echoLocator->Play();
    StartSequence(targetSet());
}

platform::Sequence FriendStatic::targetSet() {
    co_await platform::WaitSeconds{kLitSeconds};
    if (echoLocator) echoLocator->Stop();
}

}  // namespace Dusklore
