#include "hazards/KillZone.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "shared/ILiveable.h"

namespace Dusklore {

namespace {
constexpr char kKillLine[] = "Killing Player";
}  // namespace

void KillZone::Describe(platform::ClassBuilder<KillZone>& d) {
    d.Field("deathSound", &KillZone::deathSound);
    d.Field("sawSound", &KillZone::sawSound);
    d.Field("bloodSound", &KillZone::bloodSound);
}

void KillZone::OnTriggerEnter(platform::Collider2D& other) {
    ILiveable* liveable = other.Object().GetComponent<ILiveable>();
    if (!liveable) return;
    // The same line for a friend: the zone does not tell them apart.
    platform::Log::Write(kKillLine);
    // Entry kills without asking: the living thing decides what a second death means.
    liveable->Die();
    StartSequence(PlayDeathClip());
}

void KillZone::OnTriggerStay(platform::Collider2D& other) {
    ILiveable* liveable = other.Object().GetComponent<ILiveable>();
    if (!liveable || !liveable->IsAlive()) return;
    // Whoever survived the entry (an invincible player) is tried again every step, in silence.
    platform::Log::Write(kKillLine);
    liveable->Die();
}

platform::Sequence KillZone::PlayDeathClip() {
    // Both sounds are required; a scene without them kills in silence rather than crash.
    if (!sawSound) co_return;
    sawSound->PlayOneShot(sawSound->clip);
    co_await platform::WaitSeconds{sawSound->ClipLength() * 0.5f};
    if (bloodSound) bloodSound->PlayOneShot(bloodSound->clip);
}

}  // namespace Dusklore
