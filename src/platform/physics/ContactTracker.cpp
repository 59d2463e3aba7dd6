/*
 * Turns contact events between fixtures into enter, stay and exit calls about pairs of colliders.
 * Events wait in a queue until Dispatch applies them to the list of touching pairs, gathers the
 * resulting changes, sorts them by kind and only then calls the components. EndAll takes a single
 * collider out of that list at once and reports its exits. Each change is told to both sides, on
 * the collider's object and on its body's object if that is another.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

// The objects whose components hear about a collider: its own, and its body's when that is
// another one.
void Receivers(const Collider2D& c, SceneObject* out[2]) {
    out[0] = &c.Object();
    Rigidbody2D* body = c.AttachedRigidbody();
    // Left null when the body sits on the collider's own object, so that its components are not
    // told twice.
    out[1] = body && &body->Object() != out[0] ? &body->Object() : nullptr;
}

template <typename Fn>
void ForEachListener(const Collider2D& c, Fn&& fn) {
    SceneObject* objects[2];
    Receivers(c, objects);
    for (SceneObject* o : objects) {
        if (!o) continue;
        // A hook may add components; the ones present now are told.
        std::vector<Component*> listeners;
        listeners.reserve(o->Components().size());
        for (const auto& comp : o->Components()) listeners.push_back(comp.get());
        for (Component* comp : listeners) {
            // Checked just before each call, so a component that an earlier hook has disabled is
            // passed over.
            if (comp->IsActiveAndEnabled()) fn(*comp);
        }
    }
}

// Builds the contact as one side sees it; the same event gives two mirrored results.
Collision2D MakeCollision(const ContactEvent& e, bool selfIsA) {
    Collider2D* self = selfIsA ? e.a : e.b;
    Collider2D* other = selfIsA ? e.b : e.a;
    Collision2D c;
    c.collider = other;
    c.otherCollider = self;
    c.rigidbody = other->AttachedRigidbody();
    c.otherRigidbody = self->AttachedRigidbody();
    c.object = &other->ContactObject();
    // The event's normal runs from a to b, but the listener expects one towards itself. For (1,
    // 0), a is given (-1, 0) and b is given (1, 0).
    const Vector2 normal = selfIsA ? -e.normal : e.normal;
    for (int i = 0; i < e.pointCount; ++i) c.contacts.push_back({e.points[i], normal});
    // With a moving at (3, 0) and b at rest, a is told (-3, 0) and b is told (3, 0).
    c.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    return c;
}

}  // namespace

// Matches the pair in either order. The pointer holds only until pairs_ next grows or shrinks.
ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b) {
    for (Pair& p : pairs_) {
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
    }
    return nullptr;
}

void ContactTracker::Dispatch(const std::function<bool(const Collider2D&)>& leaving) {
    std::vector<Change> changes;
    for (const ContactEvent& e : events_) {
        Pair* p = Find(e.a, e.b);
        if (e.begin) {
            if (p) {
                // Another fixture of a pair already touching: counted, not told. After two begins,
                // the first end leaves 1 and stays silent; the second reaches 0 and is reported.
                ++p->touching;
                continue;
            }
            pairs_.push_back({e.a, e.b, 1, e.sensor, true});
            changes.push_back({e.sensor ? Moment::Entered : Moment::Begun, e});
        } else if (p && --p->touching <= 0) {
            // Copied out because erasing the pair leaves p pointing at something else.
            const bool sensor = p->sensor;
            ContactEvent ended = e;
            ended.pointCount = 0;
            pairs_.erase(pairs_.begin() + (p - pairs_.data()));
            changes.push_back({sensor ? Moment::Left : Moment::Ended, ended});
        }
    }
    events_.clear();
    for (Pair& p : pairs_) {
        // A pair added in this round is told it entered; staying is reported from the next round
        // on. Solid pairs get no such call.
        if (p.sensor && !p.fresh) {
            ContactEvent e;
            e.a = p.a;
            e.b = p.b;
            e.sensor = true;
            changes.push_back({Moment::Stayed, e});
        }
        p.fresh = false;
    }
    // Follows the order of the Moment values: all entries, then stays, exits, begun and ended
    // contacts. Being stable, the sort keeps the order of arrival within each kind.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& x, const Change& y) { return x.moment < y.moment; });
    for (const Change& c : changes) Tell(c, leaving);
}

void ContactTracker::EndAll(Collider2D& collider) {
    std::vector<Change> changes;
    for (std::size_t i = 0; i < pairs_.size();) {
        const Pair& p = pairs_[i];
        if (p.a != &collider && p.b != &collider) {
            ++i;
            continue;
        }
        ContactEvent e;
        e.a = p.a;
        e.b = p.b;
        e.sensor = p.sensor;
        changes.push_back({p.sensor ? Moment::Left : Moment::Ended, e});
        // The next pair moves into this index, so i must not advance.
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Box2D's events of this collider that were not applied yet are moot now.
    std::erase_if(events_,
                  [&](const ContactEvent& e) { return e.a == &collider || e.b == &collider; });
    // The pairs are already gone when the hooks run, so a hook that asks what touches this
    // collider no longer finds it.
    for (const Change& c : changes) Tell(c, [](const Collider2D&) { return false; });
}

void ContactTracker::Clear() {
    pairs_.clear();
    events_.clear();
}

// fn runs while pairs_ is being walked, so it must not cause pairs to be added or removed.
void ContactTracker::ForEachTouching(const Collider2D& trigger,
                                     const std::function<void(Collider2D&)>& fn) const {
    for (const Pair& p : pairs_) {
        if (p.a == &trigger)
            fn(*p.b);
        else if (p.b == &trigger)
            fn(*p.a);
    }
}

void ContactTracker::Tell(const Change& change,
                          const std::function<bool(const Collider2D&)>& leaving) const {
    Collider2D& a = *change.event.a;
    Collider2D& b = *change.event.b;
    // Exits and ended contacts pass even for a leaving collider, so that a listener which heard
    // the start can also hear the end.
    if (change.moment != Moment::Left && change.moment != Moment::Ended &&
        (leaving(a) || leaving(b))) {
        return;
    }
    switch (change.moment) {
        case Moment::Entered:
            ForEachListener(a, [&](Component& c) { c.OnTriggerEnter(b); });
            ForEachListener(b, [&](Component& c) { c.OnTriggerEnter(a); });
            break;
        case Moment::Stayed:
            ForEachListener(a, [&](Component& c) { c.OnTriggerStay(b); });
            ForEachListener(b, [&](Component& c) { c.OnTriggerStay(a); });
            break;
        case Moment::Left:
            ForEachListener(a, [&](Component& c) { c.OnTriggerExit(b); });
            ForEachListener(b, [&](Component& c) { c.OnTriggerExit(a); });
            break;
        case Moment::Begun: {
            // Both views are made before any hook runs, so what a's components change does not
            // alter what b's are told.
            const Collision2D forA = MakeCollision(change.event, true);
            const Collision2D forB = MakeCollision(change.event, false);
            ForEachListener(a, [&](Component& c) { c.OnCollisionEnter(forA); });
            ForEachListener(b, [&](Component& c) { c.OnCollisionEnter(forB); });
            break;
        }
        case Moment::Ended: {
            // The contact list is empty here, since events for an end carry no points.
            const Collision2D forA = MakeCollision(change.event, true);
            const Collision2D forB = MakeCollision(change.event, false);
            ForEachListener(a, [&](Component& c) { c.OnCollisionExit(forA); });
            ForEachListener(b, [&](Component& c) { c.OnCollisionExit(forB); });
            break;
        }
    }
}

}  // namespace platform
