/*
 * Turns the stages of a touch into scene events, with `stillInside` deciding whether the touch may
 * still end here.
 */
#include "player/InvokeOnTouch.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

namespace Dusklore {

using platform::Vector2;

void InvokeOnTouch::Describe(platform::ClassBuilder<InvokeOnTouch>& d) {
    d.Inherit<Touchable>();
    d.Field("m_began", &InvokeOnTouch::m_began);
    d.Field("m_moved", &InvokeOnTouch::m_moved);
    d.Field("m_ended", &InvokeOnTouch::m_ended);
    d.Field("m_touched", &InvokeOnTouch::m_touched);
}

bool InvokeOnTouch::isInside(Vector2 pos) const {
    if (!GetComponent<platform::Collider2D>()) return true;
    return onOwnCollider(pos);
}

void InvokeOnTouch::touchBegan(Vector2 pos) {
    const bool inside = isInside(pos);
    if (inside) m_began.Invoke();
    stillInside = inside;
}

void InvokeOnTouch::touchMoved(Vector2 pos) {
    if (isInside(pos)) {
        // Coming back after leaving fires this again, but `stillInside` stays false, so lifting
        // the finger then counts as neither an end nor a touch.
        m_moved.Invoke();
    } else if (stillInside) {
        m_ended.Invoke();
        stillInside = false;
    }
}

void InvokeOnTouch::touchEnded(Vector2 pos) {
    if (!isInside(pos)) {
        stillInside = false;
    } else if (stillInside) {
        // Listeners of the end run before those of the completed touch.
        m_ended.Invoke();
        touched();
    }
}

void InvokeOnTouch::touched() {
    m_touched.Invoke();
}

}  // namespace Dusklore
