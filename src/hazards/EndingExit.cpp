#include "hazards/EndingExit.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "shared/IEnemy.h"

namespace Dusklore {

namespace {

constexpr int kWinEchoCount = 20;

}  // namespace

void EndingExit::Describe(platform::ClassBuilder<EndingExit>& d) {
    d.Inherit<Exit>();
    d.Field("WinEcho", &EndingExit::WinEcho);
}

void EndingExit::OnTriggerEnter(platform::Collider2D& other) {
    Exit::OnTriggerEnter(other);
    platform::SceneObject& entrant = other.Object();
    if (!entrant.GetComponent<IEnemy>()) return;
    winEchoLocate(entrant.GetTransform());
    entrant.SetActive(false);
}

void EndingExit::winEchoLocate(const platform::Transform& t) {
    // Without an emitter the creature still goes, only without its burst.
    if (!WinEcho) return;
    platform::Vector2 at = t.Position();
    // Emission positions are in the emitter's simulation space; a local emitter needs the
    // creature's place relative to itself.
    if (WinEcho->simulationSpace == platform::ParticleSimulationSpace::Local) {
        const platform::Transform& e = WinEcho->GetTransform();
        at = platform::Vector2::Rotate(at - e.Position(), -e.Rotation());
    }
    WinEcho->EmitWithShapeAt(kWinEchoCount, at);
}

}  // namespace Dusklore
