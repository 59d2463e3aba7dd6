#pragma once

#include "platform/core/Component.h"

namespace platform {
class ParticleSystem;
}

namespace Dusklore {

// A friend figure that does not walk: told to, it lights its echo emitter for four seconds of
// game time (a new call starts the four seconds again).
class FriendStatic : public platform::Component {
  public:
    // The emitter of its own object when unset.
    platform::ParticleSystem* echoLocator = nullptr;

    static void Describe(platform::ClassBuilder<FriendStatic>& d);

    void Start() override;
    void OnParticleTrigger() override;

    // The object is not looked at; scene events call it without one.
    void SetTarget(platform::SceneObject* ignored);

  private:
    void setTargetFromEvent() { SetTarget(nullptr); }
    platform::Sequence targetSet();
};

}  // namespace Dusklore
