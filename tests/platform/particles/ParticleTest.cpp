#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/PlatformClasses.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastBatch2D.h"

namespace {

using namespace platform;

// Counts what the emitter's object hears.
class HitRecorder : public Component {
  public:
    void OnParticleCollision(SceneObject& other) override { hits.push_back(other.Name()); }
    void OnParticleTrigger() override { ++triggers; }
    std::vector<std::string> hits;
    int triggers = 0;
};

class Particles : public ::testing::Test {
  protected:
    Particles() {
        world_.GetEngine().AddModule<PhysicsWorld>();
        module_ = &world_.GetEngine().AddModule<ParticleModule>();
        scene_ = &world_.NewScene("Particles");
    }
    // An emitter at the origin that plays nothing by itself: particles fly along +x.
    ParticleSystem& Emitter(ParticleSimulationSpace space = ParticleSimulationSpace::World) {
        SceneObject& o = scene_->CreateObject("Echo");
        auto* e = o.AddComponent<ParticleSystem>();
        e->playOnAwake = false;
        e->simulationSpace = space;
        e->shape.enabled = false;
        e->startSpeed = 10;
        // It began playing when it was added, with the settings it had then.
        e->StopAndClear();
        recorder_ = o.AddComponent<HitRecorder>();
        return *e;
    }
    SceneObject& Wall(const std::string& name, Vector2 at, int layer = 0) {
        SceneObject& o = scene_->CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider2D>()->size = {1, 10};
        o.AddComponent<HitRecorder>();
        return o;
    }
    testkit::TestWorld world_;
    ParticleModule* module_ = nullptr;
    Scene* scene_ = nullptr;
    HitRecorder* recorder_ = nullptr;
};

struct BounceCase {
    const char* name;
    float bounce;
    float dampen;
    float expectedVx;
};

class ParticleBounce : public Particles, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(ParticleBounce, OffAWallReportingItOncePerUpdate) {
    const BounceCase& c = GetParam();
    ParticleSystem& e = Emitter();
    e.collision.enabled = true;
    e.collision.bounce = c.bounce;
    e.collision.dampen = c.dampen;
    e.collision.lifetimeLoss = 0.25f;
    Wall("Wall", {1, 0});
    e.Emit(50);
    // 0.2 units per frame; the wall's face is at 0.5, crossed in the third frame.
    world_.Frames(2);
    EXPECT_TRUE(recorder_->hits.empty());
    world_.Frames(1);
    ASSERT_EQ(recorder_->hits, std::vector<std::string>{"Wall"});
    const ParticleBuffer& p = e.Particles();
    ASSERT_EQ(p.Size(), 50u);
    for (std::size_t i = 0; i < p.Size(); ++i) {
        EXPECT_NEAR(p.vx[i], c.expectedVx, 1e-4f);
        EXPECT_NEAR(p.vy[i], 0.0f, 1e-4f);
        EXPECT_LT(p.x[i], 0.5f);
        EXPECT_NEAR(p.lifetime[i], 0.75f * p.startLifetime[i], 1e-4f);
    }
    // Only the emitter's side hears of hits.
    EXPECT_TRUE(scene_->Find("Wall")->GetComponent<HitRecorder>()->hits.empty());
    world_.Frames(5);
    EXPECT_EQ(recorder_->hits.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleBounce,
                         ::testing::Values(
                             // A perfect bounce.
                             BounceCase{"Elastic", 1, 0, -10},
                             // Half the normal speed kept, then a fifth of all lost.
                             BounceCase{"Damped", 0.5f, 0.2f, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A local emitter moved and turned a quarter: its particles fly up the world, meet a level
// wall where the world has it, and bounce back down in the emitter's frame as in the world's.
TEST_F(Particles, LocalParticlesBounceOffAWallWhereTheWorldHasIt) {
    ParticleSystem& e = Emitter(ParticleSimulationSpace::Local);
    e.GetTransform().SetPosition({-3, 2});
    e.GetTransform().SetRotation(90);
    e.collision.enabled = true;
    e.collision.bounce = 1;
    e.collision.dampen = 0;
    Wall("Wall", {-3, 3}).GetTransform().SetRotation(90);
    e.Emit(10);
    // 0.2 units per frame; the wall's face is at y 2.5, crossed in the third frame.
    world_.Frames(2);
    EXPECT_TRUE(e.LastTouches().empty());
    world_.Frames(1);
    ASSERT_EQ(recorder_->hits, std::vector<std::string>{"Wall"});
    ASSERT_EQ(e.LastTouches().size(), 10u);
    for (const ParticleTouch& t : e.LastTouches()) {
        EXPECT_NEAR(t.position.x, -3.0f, 1e-4f);
        EXPECT_NEAR(t.position.y, 2.5f, 1e-4f);
    }
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(e.WorldVelocity(i).x, 0.0f, 1e-4f);
        EXPECT_NEAR(e.WorldVelocity(i).y, -10.0f, 1e-4f);
        EXPECT_NEAR(e.Particles().vx[i], -10.0f, 1e-4f);
        EXPECT_LT(e.WorldPosition(i).y, 2.5f);
        EXPECT_NEAR(e.WorldPosition(i).x, -3.0f, 1e-4f);
    }
}

// Echoes that light the level leave a memory where they touch a wall, one record per spot,
// forgotten after its time; echoes that cast no light leave none.
TEST_F(Particles, LightCastingEchoesRememberWhereTheyTouchedAWall) {
    for (const float lightRadius : {0.6f, 0.0f}) {
        ParticleSystem& e = Emitter();
        e.collision.enabled = true;
        e.lightRadius = lightRadius;
        Wall("Wall", {1, 0});
        e.Emit(20);
        world_.Frames(3);
        if (lightRadius == 0) {
            EXPECT_EQ(module_->Touches().Size(), 0u);
            continue;
        }
        // Twenty particles on one spot of the face at x 0.5: one record.
        ASSERT_EQ(module_->Touches().Size(), 1u);
        module_->Touches().ForEach([&](const TouchMemory::Touch& t) {
            EXPECT_NEAR(t.position.x, 0.5f, 1e-3f);
            EXPECT_NEAR(TouchMemory::Strength(t, module_->Clock()), 1.0f, 1e-3f);
        });
        e.StopAndClear();
        // The touch lives on after the particles, then goes.
        world_.Seconds(TouchMemory::kSeconds - 0.1);
        EXPECT_EQ(module_->Touches().Size(), 1u);
        world_.Seconds(0.2);
        EXPECT_EQ(module_->Touches().Size(), 0u);
        scene_->Destroy(*scene_->Find("Wall"));
        scene_->Destroy(e.Object());
        world_.Frames(1);
    }
}

TEST(TouchMemoryStrength, FadesFromFullToNothingOverItsTime) {
    const TouchMemory::Touch touch{{0, 0}, Color::White(), 10};
    struct Row {
        double now;
        float strength;
    };
    for (const Row& r : {
             Row{10, 1},                                   // just touched
             Row{10 + TouchMemory::kSeconds * 0.5, 0.5f},  // half way: the smooth curve's middle
             Row{10 + TouchMemory::kSeconds, 0},           // its time is up
             Row{10 + TouchMemory::kSeconds * 2, 0},       // and it never comes back
         }) {
        EXPECT_NEAR(TouchMemory::Strength(touch, r.now), r.strength, 1e-4f) << r.now;
    }
}

TEST_F(Particles, CollideOnlyWithChosenLayersAndOneReportPerObject) {
    ParticleSystem& e = Emitter();
    e.collision.enabled = true;
    e.collision.collidesWith = LayerMask{1u << 5};
    Wall("Glass", {1.1f, 0}, 3);
    Wall("Stone", {2.1f, 0}, 5);
    e.Emit(20);
    world_.Frames(10);
    EXPECT_EQ(recorder_->hits, std::vector<std::string>{"Stone"});
}

struct EmitCase {
    const char* name;
    ParticleSimulationSpace space;
    bool withShape;
};

class EmitAtPosition : public Particles, public ::testing::WithParamInterface<EmitCase> {};

TEST_P(EmitAtPosition, PlacesParticlesThereWithOrWithoutTheShape) {
    const EmitCase& c = GetParam();
    ParticleSystem& e = Emitter(c.space);
    e.Object().GetTransform().SetPosition({5, 5});
    e.Object().GetTransform().SetRotation(90);
    e.shape.enabled = true;
    e.shape.type = ParticleShapeType::Circle;
    e.shape.radius = 2;
    e.shape.radiusThickness = 0;
    const Vector2 at{-3, 1};
    if (c.withShape)
        e.EmitWithShapeAt(40, at);
    else
        e.EmitAt(40, at, 30);
    // The position is in the simulation space: relative to the emitter when local.
    const Vector2 centre =
        c.space == ParticleSimulationSpace::World ? at : Vector2{5, 5} + Vector2::Rotate(at, 90);
    ASSERT_EQ(e.ParticleCount(), 40);
    for (std::size_t i = 0; i < 40; ++i) {
        const float d = Vector2::Distance(e.WorldPosition(i), centre);
        EXPECT_NEAR(d, c.withShape ? 2.0f : 0.0f, 1e-4f);
        if (!c.withShape) {
            EXPECT_FLOAT_EQ(e.Particles().rotation[i], 30);
        }
        // Each flies out from the rim, along its place's direction from the centre.
        const Vector2 v{e.Particles().vx[i], e.Particles().vy[i]};
        EXPECT_NEAR(v.Magnitude(), 10.0f, 1e-3f);
        if (c.withShape && c.space == ParticleSimulationSpace::World) {
            EXPECT_NEAR(Vector2::Dot(v.Normalized(), (e.WorldPosition(i) - centre).Normalized()),
                        1.0f, 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmitAtPosition,
    ::testing::Values(EmitCase{"WorldBare", ParticleSimulationSpace::World, false},
                      EmitCase{"WorldShaped", ParticleSimulationSpace::World, true},
                      EmitCase{"LocalBare", ParticleSimulationSpace::Local, false},
                      EmitCase{"LocalShaped", ParticleSimulationSpace::Local, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, PlayStopAndEmissionSwitch) {
    ParticleSystem& e = Emitter();
    e.rateOverTime = 100;
    e.startLifetime = 0.5f;
    e.Play();
    world_.Seconds(0.2);
    EXPECT_NEAR(e.ParticleCount(), 20, 1);
    e.SetEmissionEnabled(false);
    world_.Seconds(0.6);
    EXPECT_EQ(e.ParticleCount(), 0);
    // Still playing: switching emission back on emits again.
    EXPECT_TRUE(e.IsPlaying());
    e.SetEmissionEnabled(true);
    world_.Seconds(0.1);
    EXPECT_GT(e.ParticleCount(), 5);
    e.Stop();
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying());
    world_.Seconds(0.6);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
}

TEST_F(Particles, BurstsAndDurationOfANonLoopingEmitter) {
    ParticleSystem& e = Emitter();
    e.rateOverTime = 0;
    e.looping = false;
    e.duration = 1;
    e.startLifetime = 10;
    e.bursts = {{0, 5, 1, 0.01f}, {0.5f, 7, 2, 0.2f}};
    e.Play();
    EXPECT_EQ(e.ParticleCount(), 5);
    world_.Seconds(0.52);
    EXPECT_EQ(e.ParticleCount(), 12);
    world_.Seconds(0.2);
    EXPECT_EQ(e.ParticleCount(), 19);
    world_.Seconds(1);
    EXPECT_EQ(e.ParticleCount(), 19);
    EXPECT_FALSE(e.IsEmitting());
}

TEST_F(Particles, EmissionOverDistance) {
    ParticleSystem& e = Emitter();
    e.rateOverTime = 0;
    e.rateOverDistance = 5;
    e.Play();
    for (int i = 0; i < 10; ++i) {
        e.Object().GetTransform().SetPosition({0.2f * (i + 1), 0});
        world_.Frames(1);
    }
    EXPECT_NEAR(e.ParticleCount(), 10, 1);
}

TEST_F(Particles, LocalParticlesAreDrawnWhereTheEmitterIsNow) {
    ParticleSystem& e = Emitter(ParticleSimulationSpace::Local);
    e.startSpeed = 0;
    e.startColor = Color{1, 0, 0, 1};
    e.colorOverLifetime.keys = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
    e.startLifetime = 1;
    e.Emit(3);
    e.Object().GetTransform().SetPosition({4, 2});
    world_.Seconds(0.5);
    int n = 0;
    module_->ForEachParticle([&](const ParticleView& v) {
        ++n;
        EXPECT_EQ(v.emitter, &e);
        EXPECT_NEAR(v.position.x, 4, 1e-5f);
        EXPECT_NEAR(v.color.a, 0.5f, 0.02f);
        EXPECT_EQ(v.color.g, 0);
    });
    EXPECT_EQ(n, 3);
}

TEST_F(Particles, TriggerCollidersRaiseTheCallback) {
    ParticleSystem& e = Emitter();
    SceneObject& zone = scene_->CreateObject("Zone");
    zone.GetTransform().SetPosition({1, 0});
    auto* c = zone.AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    e.trigger.enabled = true;
    e.trigger.enter = ParticleTriggerAction::Callback;
    e.trigger.exit = ParticleTriggerAction::Kill;
    e.triggerColliders = {c};
    e.Emit(4);
    world_.Frames(3);
    EXPECT_EQ(recorder_->triggers, 1);
    EXPECT_EQ(e.ParticleCount(), 4);
    // They leave the far side of the disc and die there.
    world_.Frames(6);
    EXPECT_EQ(recorder_->triggers, 1);
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST(ParticleFields, SceneValuesAndTheirErrors) {
    RegisterPlatformClasses();
    const ClassInfo* info = ComponentRegistry::FindByName("ParticleSystem");
    ASSERT_NE(info, nullptr);
    ParticleSystem e;
    JsonDocument document("emitter.json");
    const auto read = [&](const char* field, const char* text) {
        const nlohmann::json json = nlohmann::json::parse(text);
        return info->FindField(field)->read(e, JsonValue(json, document));
    };
    EXPECT_TRUE(read("startSpeed", "[1, 3]"));
    EXPECT_EQ(e.startSpeed.min, 1);
    EXPECT_EQ(e.startSpeed.max, 3);
    EXPECT_TRUE(read("startColor", R"([[1, 0, 0], "#00ff00"])"));
    EXPECT_EQ(e.startColor.max, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(read("shape", R"({"type": "Cone", "angle": 30})"));
    EXPECT_EQ(e.shape.type, ParticleShapeType::Cone);
    EXPECT_EQ(e.shape.radius, 1);
    EXPECT_TRUE(read("material", R"({"texture": "spark", "blend": "Alpha"})"));
    EXPECT_EQ(e.material.blend, BlendMode::Alpha);
    EXPECT_EQ(read("shape", R"({"kind": "Cone"})").Error(), "emitter.json: /kind: unknown key");
    EXPECT_EQ(read("collision", R"({"bounce": "high"})").Error(),
              "emitter.json: /bounce: expected a number, got \"high\"");
    EXPECT_FALSE(read("sizeOverLifetime", "[[1, 0], [0, 1]]"));
    EXPECT_FALSE(read("bursts", R"([{"count": 3, "cycles": 0}])"));
}

}  // namespace

namespace {

// On a stage of thousands of walls the rays are cast region by region of the wall grid, not
// in the particles' order; the hits must still be taken as if each particle had cast its ray
// in turn. Every echo dies at its first hit, so each death moves the last particle into its
// place while the update goes on.
TEST_F(Particles, HitsOnAStageOfManyWallsComeInTheParticlesOrder) {
    Random::Reseed(21);
    for (int i = 0; i < 3000; ++i) {
        SceneObject& o = scene_->CreateObject("Wall");
        o.GetTransform().SetPosition({Random::Range(-19.0f, 19.0f), Random::Range(-19.0f, 19.0f)});
        o.GetTransform().SetRotation(Random::Range(0.0f, 180.0f));
        const float half = Random::Range(0.5f, 1.5f);
        o.AddComponent<EdgeCollider2D>()->points = {{-half, 0}, {half, 0}};
    }
    world_.Frames(1);
    ParticleSystem& e = Emitter();
    e.collision.enabled = true;
    e.collision.lifetimeLoss = 1;
    e.maxParticles = 4000;
    e.startLifetime = 100;
    e.startSpeed = 6;
    e.shape.enabled = true;
    e.shape.radius = 18;
    e.Emit(4000);
    const float step = 1.0f / 60;
    int hits = 0;
    for (int update = 0; update < 5; ++update) {
        const RaycastBatch2D batch(*PhysicsWorld::Current(), e.collision.collidesWith, {-25, -25},
                                   {25, 25});
        ASSERT_GT(batch.Regions(), 1);
        // The particles' slots as the update walks them: a dead one's slot takes the last.
        std::vector<std::size_t> slots(static_cast<std::size_t>(e.ParticleCount()));
        for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = i;
        std::vector<Vector2> expected;
        for (std::size_t i = 0; i < slots.size();) {
            const Vector2 from = e.WorldPosition(slots[i]);
            const auto hit = batch.Cast(from, from + e.WorldVelocity(slots[i]) * step);
            if (!hit) {
                ++i;
                continue;
            }
            expected.push_back(hit->point);
            slots[i] = slots.back();
            slots.pop_back();
        }
        module_->Update(step);
        std::vector<Vector2> got;
        for (const ParticleTouch& t : e.LastTouches()) got.push_back(t.position);
        ASSERT_EQ(got.size(), expected.size()) << "update " << update;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, expected[i].x) << "update " << update << " touch " << i;
            EXPECT_EQ(got[i].y, expected[i].y) << "update " << update << " touch " << i;
        }
        EXPECT_EQ(e.ParticleCount(), static_cast<int>(slots.size()));
        hits += static_cast<int>(got.size());
    }
    // Enough deaths that many particles were moved while the update went on.
    EXPECT_GT(hits, 500);
}

}  // namespace
