#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>

#include <vector>

#include "StageFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace platform;

// Counts the callbacks so that the dispatch to components is part of what is measured.
class Listener : public Component {
  public:
    void OnTriggerEnter(Collider2D&) override { ++count; }
    void OnTriggerStay(Collider2D&) override { ++count; }
    void OnCollisionEnter(const Collision2D&) override { ++count; }
    long count = 0;
};

int Awake(const std::vector<Rigidbody2D*>& bodies) {
    int awake = 0;
    for (const Rigidbody2D* b : bodies) awake += b->Handle()->IsAwake();
    return awake;
}

// 20 dynamic bodies knocking about a small walled stage with 30 triggers: one physics step.
// Bodies at rest fall asleep and cost next to nothing, so the argument says whether they may
// (0) or are kept awake (1); `awake` is how many were awake in the average step timed.
void BodiesAndTriggers(benchmark::State& state) {
    const bool keepAwake = state.range(0) != 0;
    testkit::TestWorld world;
    auto& physics = world.GetEngine().AddModule<PhysicsWorld>();
    Scene& scene = world.NewScene("Bench");
    Random::Reseed(11);
    const Vector2 corners[4] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    for (int i = 0; i < 4; ++i) {
        auto* e = scene.CreateObject("Side").AddComponent<EdgeCollider2D>();
        e->points = {corners[i], corners[(i + 1) % 4]};
        e->bounciness = 1;
    }
    for (int i = 0; i < 30; ++i) {
        SceneObject& t = scene.CreateObject("Trigger");
        t.GetTransform().SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)});
        auto* box = t.AddComponent<BoxCollider2D>();
        box->size = {1.5f, 1.5f};
        box->isTrigger = true;
        t.AddComponent<Listener>();
    }
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 20; ++i) {
        SceneObject& b = scene.CreateObject("Body");
        b.GetTransform().SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)});
        auto* body = b.AddComponent<Rigidbody2D>();
        body->linearDrag = 0;
        auto* circle = b.AddComponent<CircleCollider2D>();
        circle->radius = 0.4f;
        circle->bounciness = 1;
        b.AddComponent<Listener>();
        bodies.push_back(body);
    }
    physics.Step(0.02f);
    for (Rigidbody2D* b : bodies) {
        b->SetVelocity({Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f)});
        b->Handle()->SetSleepingAllowed(!keepAwake);
    }
    double awake = 0;
    for (auto _ : state) {
        physics.Step(0.02f);
        awake += Awake(bodies);
    }
    state.counters["awake"] = benchmark::Counter(awake, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BodiesAndTriggers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
