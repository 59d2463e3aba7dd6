/*
 * Passes trigger and collision contacts on to scene events. Each of the four callbacks picks its
 * own event and the layer of the contact, and relay invokes that event only if the mask holds the
 * layer, so one mask filters all four.
 */
#include "mechanisms/InvokeOnCollision.h"

#include <cstdint>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "shared/LayerMaskExtensions.h"

namespace Dusklore {

void InvokeOnCollision::Describe(platform::ClassBuilder<InvokeOnCollision>& d) {
    d.Field("layermask", &InvokeOnCollision::layermask);
    d.Field("m_onTriggerEnter", &InvokeOnCollision::m_onTriggerEnter);
    d.Field("m_onTriggerExit", &InvokeOnCollision::m_onTriggerExit);
    d.Field("m_onCollisionEnter", &InvokeOnCollision::m_onCollisionEnter);
    d.Field("m_onCollisionExit", &InvokeOnCollision::m_onCollisionExit);
}

void InvokeOnCollision::OnTriggerEnter(platform::Collider2D& other) {
    relay(m_onTriggerEnter, other.Object().Layer());
}

void InvokeOnCollision::OnTriggerExit(platform::Collider2D& other) {
    relay(m_onTriggerExit, other.Object().Layer());
}

void InvokeOnCollision::OnCollisionEnter(const platform::Collision2D& collision) {
    // The collision gives the layer itself, where the trigger callbacks ask the other collider's
    // object for it.
    relay(m_onCollisionEnter, collision.Layer());
}

void InvokeOnCollision::OnCollisionExit(const platform::Collision2D& collision) {
    relay(m_onCollisionExit, collision.Layer());
}

void InvokeOnCollision::relay(const CollisionEvent& e, int layer) const {
    // Layer 31 is the sign bit of the 32-bit mask, so a mask that holds it is negative here.
    if (LayerMaskExtensions::IsInLayerMask(static_cast<std::int32_t>(layermask.value), layer))
        e.Invoke();
}

}  // namespace Dusklore
