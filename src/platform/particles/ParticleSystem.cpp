/*
 * Runs one emitter: it starts particles from the shape and start ranges, ages and moves them,
 * bounces them off colliders and tests them against triggers. Simulate drives each update in a
 * fixed order: expire, move, emit, test triggers, then decide whether playing is over. Particles
 * live in a packed buffer in simulation space, and ToWorld and ToSimulation convert at the border
 * with physics and drawing. Removal fills a freed place with the last particle, so indices hold
 * only until the next removal.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleRanges.h"
#include "platform/particles/ParticleShapeSampler.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastBatch2D.h"

namespace platform {
namespace {
// A bounced particle is put back this far off the surface, so its next ray starts outside.
constexpr float kSurfaceGap = 1e-3f;
}  // namespace

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& d) {
    d.Operation("Play", &ParticleSystem::Play);
    d.Operation("Stop", &ParticleSystem::Stop);
    d.Operation("SetEmissionEnabled", &ParticleSystem::SetEmissionEnabled);
    d.Field("duration", &ParticleSystem::duration, ParticleRanges::Seconds());
    d.Field("looping", &ParticleSystem::looping);
    d.Field("startLifetime", &ParticleSystem::startLifetime, ParticleRanges::Lifetime());
    d.Field("startSpeed", &ParticleSystem::startSpeed, ParticleRanges::Speed());
    d.Field("startSize", &ParticleSystem::startSize, ParticleRanges::Size());
    d.Field("startRotation", &ParticleSystem::startRotation, ParticleRanges::Angle());
    d.Field("startColor", &ParticleSystem::startColor);
    d.Field("maxParticles", &ParticleSystem::maxParticles, ParticleRanges::Count());
    d.Field("simulationSpace", &ParticleSystem::simulationSpace);
    d.Field("playOnAwake", &ParticleSystem::playOnAwake);
    d.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    d.Field("rateOverTime", &ParticleSystem::rateOverTime, ParticleRanges::Rate());
    d.Field("rateOverDistance", &ParticleSystem::rateOverDistance, ParticleRanges::Rate());
    d.Field("bursts", &ParticleSystem::bursts);
    d.Field("shape", &ParticleSystem::shape);
    d.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    d.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    d.Field("collision", &ParticleSystem::collision);
    d.Field("trigger", &ParticleSystem::trigger);
    d.Field("triggerColliders", &ParticleSystem::triggerColliders);
    d.Field("material", &ParticleSystem::material);
    d.Field("lightRadius", &ParticleSystem::lightRadius, ParticleRanges::Size());
}

void ParticleSystem::Awake() {
    // The multiplier is odd, so under 32-bit wraparound ids that differ in their low 32 bits give
    // different seeds.
    random_.Reseed(static_cast<std::uint32_t>(InstanceId()) * 2654435761u);
}

void ParticleSystem::OnEnable() {
    if (ParticleModule* m = ParticleModule::Current()) m->Register(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (ParticleModule* m = ParticleModule::Current()) m->Unregister(*this);
    StopAndClear();
}

void ParticleSystem::Play() {
    // After Stop, while old particles are still alive, this test fails and Play restarts the clock
    // and both carries.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    timeCarry_ = 0;
    distanceCarry_ = 0;
    // Distance emission measures from here, so movement made before Play yields no particles.
    lastPosition_ = GetTransform().Position();
    // Bursts at time 0 go off at once, as a player expects from a clap.
    for (const ParticleBurst& b : bursts) {
        if (emissionEnabled && b.time <= 0) Emit(b.count);
    }
}

void ParticleSystem::Stop() {
    // playing_ stays set so the remaining particles can finish; Simulate clears it once the buffer
    // is empty.
    emitting_ = false;
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.Clear();
}

void ParticleSystem::Emit(int count) {
    // A null pointer means no overrides. EmitOne checks the limit for each particle, so whatever
    // exceeds maxParticles is dropped, and a count of zero or less emits nothing.
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

void ParticleSystem::EmitAt(int count, Vector2 position, float rotationDegrees) {
    EmitParams p;
    p.position = position;
    p.rotation = rotationDegrees;
    Emit(p, count);
}

void ParticleSystem::EmitWithShapeAt(int count, Vector2 position) {
    EmitParams p;
    p.position = position;
    p.applyShapeToPosition = true;
    Emit(p, count);
}

Vector2 ParticleSystem::ToWorld(Vector2 p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p;
    const Transform& t = GetTransform();
    // Rotate first, then translate; ToSimulation undoes these in the opposite order, and the two
    // must stay inverses or bounced particles would jump.
    return t.Position() + Vector2::Rotate(p, t.Rotation());
}

Vector2 ParticleSystem::ToSimulation(Vector2 world) const {
    if (simulationSpace == ParticleSimulationSpace::World) return world;
    const Transform& t = GetTransform();
    return Vector2::Rotate(world - t.Position(), -t.Rotation());
}

void ParticleSystem::EmitOne(const EmitParams* params) {
    if (static_cast<int>(particles_.Size()) >= maxParticles) return;
    const ShapeSample s = SampleShape(shape, random_);
    const Transform& t = GetTransform();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    // The shape works in the emitter's frame; in world simulation that frame is turned.
    const float turn = world ? t.Rotation() : 0.0f;
    const Vector2 offset = Vector2::Rotate(s.position, turn);
    Vector2 position = world ? t.Position() + offset : offset;
    if (params && params->position) {
        // The override replaces the emitter's position but not the shape's offset: with position
        // (5, 0) and offset (0, 1) the particle starts at (5, 1) if the shape applies, otherwise
        // at (5, 0).
        position = *params->position + (params->applyShapeToPosition ? offset : Vector2{});
    }
    const Vector2 velocity = Vector2::Rotate(s.direction, turn) * startSpeed.Pick(random_);
    const float rotation =
        params && params->rotation ? *params->rotation : startRotation.Pick(random_);
    // The floor keeps a new particle's lifetime above zero, since size and colour divide age by
    // it.
    const float life = std::max(1e-4f, startLifetime.Pick(random_));
    particles_.Add(position, velocity, life, startSize.Pick(random_), rotation,
                   startColor.Pick(random_));
}

void ParticleSystem::EmitOverTime(float seconds) {
    const float before = time_;
    time_ += seconds;
    if (emissionEnabled) {
        timeCarry_ += std::max(0.0f, rateOverTime) * seconds;
        const Vector2 here = GetTransform().Position();
        distanceCarry_ += std::max(0.0f, rateOverDistance) * Vector2::Distance(here, lastPosition_);
        // Whole particles are emitted and the fractions kept, so the rate holds at any frame
        // length. At 10 per second, a 0.25 s step adds 2.5 and emits 2; the next brings 0.5 up to
        // 3 and emits 3.
        const int n = static_cast<int>(timeCarry_) + static_cast<int>(distanceCarry_);
        timeCarry_ -= std::floor(timeCarry_);
        distanceCarry_ -= std::floor(distanceCarry_);
        Emit(n);
        const float length = std::max(duration, 1e-3f);
        for (const ParticleBurst& b : bursts) {
            for (int c = 0; c < b.cycles; ++c) {
                const float at = b.time + c * b.interval;
                if (at <= 0) continue;
                // A burst goes off in the update that passes its time, also across a loop.
                const bool passed =
                    (at > before && at <= time_) || (time_ > length && at <= time_ - length);
                if (passed) Emit(b.count);
            }
        }
    }
    // Updated even with emission disabled, so enabling it later does not release particles for the
    // distance covered meanwhile.
    lastPosition_ = GetTransform().Position();
    if (time_ >= duration) {
        // The remainder carries over, so cycles do not drift: 5.25 with duration 5 continues at
        // 0.25. Without looping, or with a duration of 0 or less, emission ends here.
        if (looping && duration > 0)
            time_ = std::fmod(time_, duration);
        else
            emitting_ = false;
    }
}

bool ParticleSystem::Simulate(float seconds, std::vector<SceneObject*>& hits) {
    // Cleared before the early return, so an idle emitter does not go on reporting the touches and
    // trigger counts of its last active update.
    triggerCounts_[0] = triggerCounts_[1] = triggerCounts_[2] = triggerCounts_[3] = 0;
    touches_.clear();
    if (!playing_ && particles_.Size() == 0) return false;
    // The index stays put after a removal, because another particle now occupies that place and
    // must be aged too.
    for (std::size_t i = 0; i < particles_.Size();) {
        particles_.age[i] += seconds;
        if (particles_.age[i] >= particles_.lifetime[i])
            particles_.Remove(i);
        else
            ++i;
    }
    // Moving comes before emitting, so new particles spend their first update at their start point
    // with their full life ahead.
    Move(seconds, hits);
    if (playing_ && emitting_) EmitOverTime(seconds);
    const bool callback = trigger.enabled && TestTriggers();
    // Checked last, after expiry, collisions and trigger kills have all had their chance to empty
    // the buffer.
    if (playing_ && !emitting_ && particles_.Size() == 0) playing_ = false;
    return callback;
}

void ParticleSystem::Move(float seconds, std::vector<SceneObject*>& hits) {
    ParticleBuffer& p = particles_;
    const std::size_t n = p.Size();
    if (!collision.enabled) {
        for (std::size_t i = 0; i < n; ++i) {
            p.x[i] += p.vx[i] * seconds;
            p.y[i] += p.vy[i] * seconds;
        }
        return;
    }
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    // Only local simulation needs its hit normals turned back from world axes to the emitter's.
    const float turn = world ? 0.0f : GetTransform().Rotation();
    PhysicsWorld* physics = PhysicsWorld::Current();
    // Each particle's ray in world units, from its place now to where it would go. Every ray
    // lies in these bounds; the batch gathers the walls there once.
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    rays_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a{p.x[i], p.y[i]};
        Vector2 b = a + Vector2{p.vx[i], p.vy[i]} * seconds;
        if (!world) {
            a = ToWorld(a);
            b = ToWorld(b);
        }
        rays_[i] = {a, b};
        lo = {std::min({lo.x, a.x, b.x}), std::min({lo.y, a.y, b.y})};
        hi = {std::max({hi.x, a.x, b.x}), std::max({hi.y, a.y, b.y})};
    }
    std::optional<RaycastBatch2D> batch;
    if (physics && n > 0) batch.emplace(*physics, collision.collidesWith, lo, hi);
    hitObjects_.Clear();
    // Objects the caller already has in the list count as reported, so they are not appended a
    // second time.
    for (const SceneObject* o : hits) hitObjects_.Insert(o);
    // Everything starts without a hit; if there is no physics world it stays so, and the particles
    // simply fly on.
    hitOf_.assign(n, kNoHit);
    found_.clear();
    if (batch) CastAll(*batch);
    // A particle's ray depends on it alone, so the hits found up front are the ones met here;
    // a removed particle's place and its hit go to the last particle alike.
    const auto remove = [&](std::size_t i) {
        p.Remove(i);
        hitOf_[i] = hitOf_.back();
        hitOf_.pop_back();
    };
    for (std::size_t i = 0; i < p.Size();) {
        const Vector2 from{p.x[i], p.y[i]};
        const Vector2 to = from + Vector2{p.vx[i], p.vy[i]} * seconds;
        // The pointer into found_ stays valid through the loop because hits are added only in
        // CastAll, before it starts.
        const RaycastHit2D* hit =
            hitOf_[i] == kNoHit ? nullptr : &found_[static_cast<std::size_t>(hitOf_[i])];
        if (!hit) {
            p.x[i] = to.x;
            p.y[i] = to.y;
            ++i;
            continue;
        }
        const Vector2 normal = Vector2::Rotate(hit->normal, -turn);
        const Vector2 at = ToSimulation(hit->point) + normal * kSurfaceGap;
        const Vector2 v{p.vx[i], p.vy[i]};
        const Vector2 along = normal * Vector2::Dot(v, normal);
        // Taking away the normal part once stops the particle at the surface, and the second part,
        // scaled by bounce, sends it back. For v (3, -4), normal (0, 1), bounce 0.5 and dampen
        // 0.5, along is (0, -4), the sum is (3, 2) and the result (1.5, 1).
        const Vector2 bounced =
            (v - along - along * collision.bounce) * (1 - math::Clamp01(collision.dampen));
        p.x[i] = at.x;
        p.y[i] = at.y;
        p.vx[i] = bounced.x;
        p.vy[i] = bounced.y;
        // The colour is read before the lifetime is cut below, as a shorter lifetime would shift
        // the particle along its gradient.
        touches_.push_back({hit->point, CurrentColor(i)});
        // The loss is a share of the start lifetime, not of what remains: 0.25 of 4 s costs 1 s at
        // each hit.
        p.lifetime[i] -= collision.lifetimeLoss * p.startLifetime[i];
        if (collision.sendCollisionMessages) {
            SceneObject* object = &hit->collider->Object();
            if (hitObjects_.Insert(object)) hits.push_back(object);
        }
        // Removing here keeps age below lifetime for the survivors, so later divisions by lifetime
        // never meet zero.
        if (p.age[i] >= p.lifetime[i])
            remove(i);
        else
            ++i;
    }
}

void ParticleSystem::CastAll(const RaycastBatch2D& batch) {
    const std::size_t n = rays_.size();
    const auto regions = static_cast<std::size_t>(batch.Regions());
    // A single region needs no grouping, so the particles are cast in buffer order.
    if (regions == 1) {
        for (std::size_t i = 0; i < n; ++i) {
            if (const auto hit = batch.Cast(rays_[i].from, rays_[i].to)) Found(i, *hit);
        }
        return;
    }
    // The particles by the region their ray starts in: a counting sort, stable.
    regionStart_.assign(regions + 1, 0);
    region_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        region_[i] = batch.RegionOf(rays_[i].from);
        // Counts go one place further on, so that the running sum leaves each region's first
        // position at its own index. Particles in regions 1, 0, 1 give counts 0, 1, 2, then starts
        // 0, 1, 3, and the order becomes 1, 0, 2.
        ++regionStart_[static_cast<std::size_t>(region_[i]) + 1];
    }
    for (std::size_t r = 1; r <= regions; ++r) regionStart_[r] += regionStart_[r - 1];
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        order_[static_cast<std::size_t>(regionStart_[static_cast<std::size_t>(region_[i])]++)] =
            static_cast<std::uint32_t>(i);
    for (const std::uint32_t i : order_) {
        if (const auto hit = batch.Cast(rays_[i].from, rays_[i].to)) Found(i, *hit);
    }
}

void ParticleSystem::Found(std::size_t i, const RaycastHit2D& hit) {
    // Hits are stored in cast order, which may differ from particle order, so the index must be
    // taken before the push.
    hitOf_[i] = static_cast<std::int32_t>(found_.size());
    found_.push_back(hit);
}

bool ParticleSystem::TestTriggers() {
    bool callback = false;
    // Each collider owns one bit of a 32-bit mask, and a shift by 32 or more would be undefined.
    const std::size_t colliders = std::min<std::size_t>(triggerColliders.size(), 32);
    for (std::size_t i = 0; i < particles_.Size();) {
        const Vector2 at = ToWorld({particles_.x[i], particles_.y[i]});
        std::uint32_t inside = 0;
        for (std::size_t c = 0; c < colliders; ++c) {
            if (triggerColliders[c] && triggerColliders[c]->OverlapPoint(at)) inside |= 1u << c;
        }
        // The last update's mask is kept with the particle; comparing it with the new one is what
        // reveals entering and leaving.
        const std::uint32_t was = particles_.insideTriggers[i];
        particles_.insideTriggers[i] = inside;
        bool kill = false;
        // Kill is only noted here, so the remaining events of this particle are still counted
        // before it goes.
        const auto act = [&](ParticleTriggerAction a, int slot) {
            if (a == ParticleTriggerAction::Kill) kill = true;
            if (a == ParticleTriggerAction::Callback) {
                ++triggerCounts_[slot];
                callback = true;
            }
        };
        // Events are per particle, not per collider: entering two at once counts one enter. Going
        // from mask 01 to 10 is both an enter and an exit, and also inside, since that event needs
        // just one collider.
        if (inside & ~was) act(trigger.enter, 0);
        if (was & ~inside) act(trigger.exit, 1);
        if (inside)
            act(trigger.inside, 2);
        else
            act(trigger.outside, 3);
        if (kill)
            particles_.Remove(i);
        else
            ++i;
    }
    return callback;
}

Vector2 ParticleSystem::WorldPosition(std::size_t i) const {
    return ToWorld({particles_.x[i], particles_.y[i]});
}

Vector2 ParticleSystem::WorldVelocity(std::size_t i) const {
    const Vector2 v{particles_.vx[i], particles_.vy[i]};
    if (simulationSpace == ParticleSimulationSpace::World) return v;
    // A velocity is turned but not shifted by the emitter's position, and the emitter's own motion
    // is not added.
    return Vector2::Rotate(v, GetTransform().Rotation());
}

float ParticleSystem::CurrentSize(std::size_t i) const {
    // The curve gets the share of life used up: age 1 of lifetime 4 evaluates it at 0.25. A
    // collision that shortens the lifetime moves the particle further along the curve.
    return particles_.startSize[i] *
           sizeOverLifetime.Evaluate(particles_.age[i] / particles_.lifetime[i]);
}

Color ParticleSystem::CurrentColor(std::size_t i) const {
    return particles_.startColor[i] *
           colorOverLifetime.Evaluate(particles_.age[i] / particles_.lifetime[i]);
}

}  // namespace platform
