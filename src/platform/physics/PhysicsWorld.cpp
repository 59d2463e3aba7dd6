/*
 * Runs one Box2D world for the enabled components: Register and Unregister keep lists of them, and
 * Step brings Box2D in line with those lists, applies effectors, steps and writes the results
 * back. Contact callbacks from Box2D only record events in the tracker; components hear of them
 * after world.Step, when Box2D is unlocked. Three flags steer removal: `insideCallbacks` defers it
 * to the leaving lists that FlushRemovals empties, `destroying` mutes Box2D's contact reports, and
 * `unloading` stops stepping and single removals until the next scene has loaded.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"
#include "platform/core/ScopedFlag.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderBuilder.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {
// Box2D's suggested solver passes per step; enough for the few stacked bodies of a stage.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct CurrentPhysicsWorld {
    PhysicsWorld* world = nullptr;
};
PhysicsWorld*& CurrentWorld() {
    return Services::Get<CurrentPhysicsWorld>().world;
}

template <typename T>
void EraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

class FirstSolidHit : public b2RayCastCallback {
  public:
    explicit FirstSolidHit(LayerMask mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture->IsSensor()) return -1;
        Collider2D* c = ColliderOf(fixture);
        if (!mask_.Contains(c->Object().Layer())) return -1;
        hit = RaycastHit2D{c, FromB2(point), FromB2(normal), fraction};
        return fraction;
    }
    std::optional<RaycastHit2D> hit;

  private:
    LayerMask mask_;
};
}  // namespace

PhysicsWorld::Impl::Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    // A default definition gives a static body at the origin without rotation, so its local points
    // equal world points; joints without a connected body rely on this.
    b2BodyDef def;
    ground = world.CreateBody(&def);
    matrixGeneration = Physics2D::MatrixGeneration();
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    if (destroying) return;
    ContactEvent e;
    e.a = ColliderOf(contact->GetFixtureA());
    e.b = ColliderOf(contact->GetFixtureB());
    e.begin = true;
    e.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // Velocities are copied now because components hear of the contact only after the step, when
    // the solver may have changed them.
    e.velocityA = FromB2(ba->GetLinearVelocity());
    e.velocityB = FromB2(bb->GetLinearVelocity());
    if (!e.sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
        e.normal = FromB2(wm.normal);
        if (e.pointCount > 0) {
            // Velocity at the first contact point includes spin: a body turning at 3 rad/s adds
            // 1.5 m/s at a point 0.5 m from its centre of mass.
            e.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
            e.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]));
        }
    }
    tracker.Record(e);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    // Ends caused by our own removals are told through the tracker's EndAll instead, so recording
    // them here would report them twice.
    if (destroying) return;
    ContactEvent e;
    e.a = ColliderOf(contact->GetFixtureA());
    e.b = ColliderOf(contact->GetFixtureB());
    e.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    tracker.Record(e);
}

// Replaces Box2D's category and mask filtering with the layer matrix. Box2D asks for new pairs and
// for contacts flagged by Refilter, not for each contact in each step.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return Physics2D::LayersCollide(ColliderOf(a)->Object().Layer(),
                                    ColliderOf(b)->Object().Layer());
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    // A body went and took the joint with it; the component makes it again once it can.
    auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (owner) owner->joint_ = nullptr;
}

// A collider disabled and enabled again during the callbacks is registered but still in the
// leaving list, so it counts as leaving until the flush.
bool PhysicsWorld::Impl::Leaving(const Collider2D& c) const {
    return !c.registered_ || std::find(leavingColliders.begin(), leavingColliders.end(), &c) !=
                                 leavingColliders.end();
}

void PhysicsWorld::Impl::RemoveCollider(Collider2D& c) {
    if (!c.built_) return;
    {
        // The fixtures go first with Box2D's reports muted; then EndAll tells both sides.
        // Disabling something in those callbacks puts it in the leaving lists rather than
        // re-entering the removal.
        ScopedFlag quiet(destroying);
        ColliderBuilder::Destroy(*this, c);
    }
    ScopedFlag inCallbacks(insideCallbacks);
    tracker.EndAll(c);
}

void PhysicsWorld::Impl::RemoveJoint(Joint2D& j) {
    if (j.joint_) {
        j.joint_->GetUserData().pointer = 0;
        world.DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody2D& body) {
    if (!body.body_) return;
    // Iterates over a copy because the callbacks run by RemoveCollider may register or unregister
    // colliders. Colliders and joints go before the body, since DestroyBody frees attached
    // fixtures and joints and would leave the components with dangling pointers.
    for (Collider2D* c : std::vector<Collider2D*>(colliders)) {
        if (c->body_ == &body) RemoveCollider(*c);
    }
    for (Joint2D* j : joints) {
        if (j->joint_ &&
            (j->joint_->GetBodyA() == body.body_ || j->joint_->GetBodyB() == body.body_)) {
            RemoveJoint(*j);
        }
    }
    {
        ScopedFlag quiet(destroying);
        world.DestroyBody(body.body_);
    }
    ShapesChanged();
    body.body_ = nullptr;
    ++bodyGeneration;
}

void PhysicsWorld::Impl::FlushRemovals() {
    // Telling left / ended may disable more; keep going until nothing is waiting.
    while (!leavingColliders.empty() || !leavingBodies.empty()) {
        std::vector<Rigidbody2D*> bodiesNow;
        // Swapping gives callbacks an empty list to append to while this batch is worked through;
        // the outer loop picks up what they add.
        bodiesNow.swap(leavingBodies);
        for (Rigidbody2D* b : bodiesNow) {
            // One that was enabled again in the meantime is registered and keeps its Box2D body.
            if (!b->registered_) RemoveBody(*b);
        }
        std::vector<Collider2D*> collidersNow;
        collidersNow.swap(leavingColliders);
        for (Collider2D* c : collidersNow) {
            if (!c->registered_) RemoveCollider(*c);
        }
    }
}

const ShapeGrid& PhysicsWorld::Impl::StillShapes() {
    // Rebuilds only when shapes changed since the last build, so repeated queries share one grid.
    // The counters start at 1 and 0, which forces a build on first use.
    if (gridGeneration != shapeGeneration) {
        stillShapes.Build(world);
        gridGeneration = shapeGeneration;
    }
    return stillShapes;
}

std::vector<b2Body*> PhysicsWorld::Impl::MovingBodies() const {
    std::vector<b2Body*> out;
    for (const Rigidbody2D* b : bodies) {
        if (b->body_ && b->body_->GetType() != b2_staticBody) out.push_back(b->body_);
    }
    return out;
}

void PhysicsWorld::Impl::Refilter() {
    const unsigned g = Physics2D::MatrixGeneration();
    const bool matrixChanged = g != matrixGeneration;
    matrixGeneration = g;
    for (Collider2D* c : colliders) {
        if (!c->built_) continue;
        const int layer = c->Object().Layer();
        // With an unchanged matrix, only colliders whose object moved to another layer are
        // refiltered; a changed matrix concerns all built ones. Refilter flags existing contacts
        // so that the next world step asks ShouldCollide again.
        if (!matrixChanged && layer == c->builtLayer_) continue;
        c->builtLayer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

// The order matters: bodies must exist before colliders and joints attach to them, and refiltering
// must precede world.Step to count in it. Removals are flushed last, once the tracker has finished
// its dispatch.
void PhysicsWorld::Impl::Step(float seconds) {
    if (unloading) return;
    SyncBodies();
    SyncColliders();
    BuildJoints();
    Refilter();
    // Effectors push on what was inside after the last step, if they are still on now.
    ApplyEffectors(seconds);
    ApplyMoves(seconds);
    world.Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    {
        ScopedFlag inCallbacks(insideCallbacks);
        tracker.Dispatch([this](const Collider2D& c) { return Leaving(c); });
    }
    FlushRemovals();
}

void PhysicsWorld::Impl::ApplyEffectors(float seconds) {
    // The copy keeps the loop valid if the effector list changes meanwhile. Affect runs per
    // trigger and per collider, so a collider inside two triggers of one effector is pushed twice
    // in a step.
    for (Effector2D* e : std::vector<Effector2D*>(effectors)) {
        if (!e->IsActiveAndEnabled()) continue;
        for (Collider2D* trigger : e->Object().GetComponents<Collider2D>()) {
            if (!trigger->isTrigger || !trigger->built_ || !trigger->IsActiveAndEnabled()) continue;
            tracker.ForEachTouching(
                *trigger, [&](Collider2D& inside) { e->Affect(*trigger, inside, seconds); });
        }
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    assert(!CurrentWorld() && "one physics world at a time");
    CurrentWorld() = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Clears the pointer only if it still names this world, so another current world is left in
    // place.
    if (CurrentWorld() == this) CurrentWorld() = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return CurrentWorld();
}

void PhysicsWorld::PhysicsStep() {
    impl_->Step(Time::kFixedDeltaTime);
}

void PhysicsWorld::Step(float seconds) {
    impl_->Step(seconds);
}

void PhysicsWorld::SceneUnloading(Scene&) {
    // The scene goes as a whole: nobody is told of the contacts it takes with it.
    Impl& w = *impl_;
    w.unloading = true;
    w.tracker.Clear();
    ScopedFlag quiet(w.destroying);
    // Joints go before bodies, because destroying a body also destroys its joints. Pointers are
    // nulled but the lists stay, so components can still unregister while the scene is torn down.
    for (Joint2D* j : w.joints) w.RemoveJoint(*j);
    for (Collider2D* c : w.colliders) ColliderBuilder::Destroy(w, *c);
    w.ShapesChanged();
    for (Rigidbody2D* b : w.bodies) {
        if (b->body_) w.world.DestroyBody(b->body_);
        b->body_ = nullptr;
    }
}

// Drops what is left of the old scene and allows stepping again. Whatever registered before this
// call is no longer listed.
void PhysicsWorld::SceneLoaded(Scene&) {
    Impl& w = *impl_;
    w.unloading = false;
    w.bodies.clear();
    w.colliders.clear();
    w.joints.clear();
    w.effectors.clear();
    w.leavingBodies.clear();
    w.leavingColliders.clear();
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 from, Vector2 to, LayerMask mask) const {
    // Box2D asserts on a ray of zero length, so a segment without extent hits nothing.
    if ((to - from).SqrMagnitude() <= 0) return std::nullopt;
    FirstSolidHit callback(mask);
    impl_->world.RayCast(&callback, ToB2(from), ToB2(to));
    return callback.hit;
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    if (body.registered_) return;
    body.registered_ = true;
    impl_->bodies.push_back(&body);
    // Box2D is only locked inside its own step, which never calls out: make it now.
    if (!impl_->unloading && !body.body_) impl_->CreateBody(body);
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    // Leaves the list at once in all cases; only the Box2D body may outlive this call, until the
    // flush when inside callbacks, or until SceneUnloading destroys it.
    EraseValue(impl_->bodies, &body);
    if (impl_->unloading) return;
    if (impl_->insideCallbacks)
        impl_->leavingBodies.push_back(&body);
    else
        impl_->RemoveBody(body);
}

void PhysicsWorld::Register(Collider2D& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    impl_->colliders.push_back(&collider);
    // A collider enabled again before its deferred removal still has its fixtures, so it is not
    // built a second time.
    if (!impl_->unloading && !collider.built_) ColliderBuilder::Build(*impl_, collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    EraseValue(impl_->colliders, &collider);
    if (impl_->unloading) return;
    if (impl_->insideCallbacks)
        impl_->leavingColliders.push_back(&collider);
    else
        impl_->RemoveCollider(collider);
}

void PhysicsWorld::Register(Joint2D& joint) {
    if (joint.registered_) return;
    joint.registered_ = true;
    // Only listed here, because the bodies it joins may not exist yet; the next step's BuildJoints
    // takes it up.
    impl_->joints.push_back(&joint);
}

void PhysicsWorld::Unregister(Joint2D& joint) {
    if (!joint.registered_) return;
    joint.registered_ = false;
    EraseValue(impl_->joints, &joint);
    // Needs no deferral inside callbacks: they run outside world.Step, and destroying a joint
    // sends no contact events.
    if (!impl_->unloading) impl_->RemoveJoint(joint);
}

void PhysicsWorld::Register(Effector2D& effector) {
    impl_->effectors.push_back(&effector);
}

void PhysicsWorld::Unregister(Effector2D& effector) {
    // Compares pointers only, and does nothing if the effector is not listed, as after SceneLoaded
    // has cleared the lists.
    EraseValue(impl_->effectors, &effector);
}

b2World& PhysicsWorld::World() {
    return impl_->world;
}
b2Body& PhysicsWorld::Ground() {
    return *impl_->ground;
}

}  // namespace platform
