/*
 * Runs particle updates in two passes: every registered emitter simulates first, and the hits and
 * triggers gathered are then passed to the components on each emitter's object. Emitters join and
 * leave through Register and Unregister, and drawing reads the result through ForEachParticle.
 * Touches from emitters that cast light are stamped with the module's own clock, which moves on
 * before the simulation.
 */
#include "platform/particles/ParticleModule.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace platform {
namespace {
struct CurrentParticleModule {
    ParticleModule* module = nullptr;
};
ParticleModule*& CurrentModule() {
    return Services::Get<CurrentParticleModule>().module;
}

// `listeners` is only room to work in, kept by the caller so that a thousand objects hit cost
// one allocation.
template <typename Fn>
void TellEmitter(ParticleSystem& emitter, std::vector<Component*>& listeners, Fn&& fn) {
    listeners.clear();
    // The pointers are copied because a callback may add components while the list is being
    // walked. Whether one is enabled is asked just before its turn, so an earlier callback can
    // still silence it.
    for (const auto& c : emitter.Object().Components()) listeners.push_back(c.get());
    for (Component* c : listeners) {
        if (c->IsActiveAndEnabled()) fn(*c);
    }
}
}  // namespace

ParticleModule::ParticleModule() {
    assert(!CurrentModule() && "one particle module at a time");
    CurrentModule() = this;
}

ParticleModule::~ParticleModule() {
    // Clears the entry only if it is this module's own, so that a module made later stays current.
    if (CurrentModule() == this) CurrentModule() = nullptr;
}

ParticleModule* ParticleModule::Current() {
    return CurrentModule();
}

void ParticleModule::UpdateParticles() {
    Update(Time::DeltaTime());
}

void ParticleModule::Update(float seconds) {
    struct Report {
        ParticleSystem* emitter;
        std::vector<SceneObject*> hits;
        bool trigger;
    };
    // Everything moves first; only then do the components hear, so what they do cannot
    // disturb the update itself.
    std::vector<Report> reports;
    std::vector<SceneObject*> hits;
    clock_ += seconds;
    touches_.Forget(clock_);
    // Walks a copy, so that an emitter registering or leaving during Simulate does not upset the
    // loop.
    for (ParticleSystem* e : std::vector<ParticleSystem*>(emitters_)) {
        hits.clear();
        const bool trigger = e->Simulate(seconds, hits);
        if (!hits.empty() || trigger) reports.push_back({e, hits, trigger});
        if (e->lightRadius > 0) {
            for (const ParticleTouch& t : e->LastTouches())
                touches_.Add(t.position, t.color * e->material.color, clock_);
        }
    }
    std::vector<Component*> listeners;
    for (Report& r : reports) {
        for (SceneObject* o : r.hits) {
            // Asked again before each hit, since the callback before may have switched the emitter
            // off; its remaining hits and its trigger event are then dropped.
            if (!r.emitter->IsActiveAndEnabled()) break;
            TellEmitter(*r.emitter, listeners, [o](Component& c) { c.OnParticleCollision(*o); });
        }
        if (r.trigger && r.emitter->IsActiveAndEnabled()) {
            TellEmitter(*r.emitter, listeners, [](Component& c) { c.OnParticleTrigger(); });
        }
    }
}

// Walks the live list, so `fn` must not register or unregister emitters.
void ParticleModule::ForEachParticle(const std::function<void(const ParticleView&)>& fn) const {
    for (const ParticleSystem* e : emitters_) {
        const ParticleBuffer& p = e->Particles();
        for (std::size_t i = 0; i < p.Size(); ++i) {
            fn({e, e->WorldPosition(i), e->WorldVelocity(i), e->CurrentSize(i), p.rotation[i],
                e->CurrentColor(i)});
        }
    }
}

void ParticleModule::Register(ParticleSystem& emitter) {
    // A second entry would simulate the emitter twice in one update.
    if (std::find(emitters_.begin(), emitters_.end(), &emitter) == emitters_.end())
        emitters_.push_back(&emitter);
}

void ParticleModule::Unregister(ParticleSystem& emitter) {
    emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), &emitter), emitters_.end());
}

}  // namespace platform
