#pragma once

#include "platform/core/LayerMask.h"
#include "platform/core/SceneEvent.h"

namespace Dusklore {

// Relays the four contact moments (a trigger entered or left, a contact begun or ended) to
// listeners wired in the scene, for other objects whose layer is in the mask.
class InvokeOnCollision : public platform::Component {
  public:
    // An ordered list of listeners, each with at most one constant argument.
    using CollisionEvent = platform::SceneEvent;

    platform::LayerMask layermask = platform::LayerMask::Everything();
    CollisionEvent m_onTriggerEnter;
    CollisionEvent m_onTriggerExit;
    CollisionEvent m_onCollisionEnter;
    CollisionEvent m_onCollisionExit;

    static void Describe(platform::ClassBuilder<InvokeOnCollision>& d);

    const CollisionEvent& onTriggerEnter() const { return m_onTriggerEnter; }
    void SetOnTriggerEnter(CollisionEvent e) { m_onTriggerEnter = std::move(e); }
    const CollisionEvent& onTriggerExit() const { return m_onTriggerExit; }
    void SetOnTriggerExit(CollisionEvent e) { m_onTriggerExit = std::move(e); }
    const CollisionEvent& onCollisionEnter() const { return m_onCollisionEnter; }
    void SetOnCollisionEnter(CollisionEvent e) { m_onCollisionEnter = std::move(e); }
    const CollisionEvent& onCollisionExit() const { return m_onCollisionExit; }
    void SetOnCollisionExit(CollisionEvent e) { m_onCollisionExit = std::move(e); }

    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnTriggerExit(platform::Collider2D& other) override;
    void OnCollisionEnter(const platform::Collision2D& collision) override;
    void OnCollisionExit(const platform::Collision2D& collision) override;

  private:
    void relay(const CollisionEvent& e, int layer) const;
};

}  // namespace Dusklore
