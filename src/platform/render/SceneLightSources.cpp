/*
 * Registers two providers with RenderSources for as long as the module lives: one turns the active
 * scene's solid colliders into world shapes, the other turns live particles and remembered touches
 * into light points. Both look up the engine afresh on each call and add nothing when it, the
 * scene or the particle module is absent. They capture nothing from the module, whose only state
 * is the two ids its destructor hands back.
 */
#include "platform/render/SceneLightSources.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSources.h"

namespace platform {
namespace {

// Appends a collider's shapes in world space. The collider reports them in its own space, so
// points go through its transform here.
void AddCollider(const Collider2D& collider, std::vector<WorldShape>& out) {
    std::vector<ColliderShape> shapes;
    collider.Shapes(shapes);
    const Transform& t = collider.GetTransform();
    const Vector2 scale = t.LossyScale();
    const Rigidbody2D* body = collider.AttachedRigidbody();
    // A collider without a body counts as fixed, just like one on a static body.
    const bool moves = body && body->bodyType != RigidbodyType2D::Static;
    // `out` may already hold other colliders' shapes; remembering where this one's begin lets the
    // last loop mark only those.
    const std::size_t first = out.size();
    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Circle:
                if (s.points.empty()) break;
                out.push_back(
                    WorldShape::Circle(t.TransformPoint(s.points.front()),
                                       s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)),
                                       SceneLightSources::kWallColor));
                break;
            case ColliderShape::Kind::Polygon:
            case ColliderShape::Kind::Edges: {
                std::vector<Vector2> points;
                for (Vector2 p : s.points) points.push_back(t.TransformPoint(p));
                out.push_back(
                    s.kind == ColliderShape::Kind::Polygon
                        ? WorldShape::Polygon(std::move(points), SceneLightSources::kWallColor)
                        : WorldShape::Chain(std::move(points), 0.12f,
                                            SceneLightSources::kWallColor));
                break;
            }
        }
    }
    for (std::size_t i = first; i < out.size(); ++i) out[i].moves = moves;
}

}  // namespace

SceneLightSources::SceneLightSources() {
    geometryId_ = RenderSources::AddGeometryProvider([](std::vector<WorldShape>& out) {
        if (!Engine::Exists() || !Engine::Get().HasScene()) return;
        for (const Collider2D* c : Engine::Get().ActiveScene().FindComponents<Collider2D>()) {
            // Triggers are left out because they are not solid, and disabled colliders because
            // they are not in play.
            if (c->Enabled() && !c->isTrigger) AddCollider(*c, out);
        }
    });
    lightsId_ = RenderSources::AddLightProvider([](std::vector<LightPoint>& out) {
        if (!Engine::Exists()) return;
        const ParticleModule* particles = Engine::Get().FindModule<ParticleModule>();
        if (!particles) return;
        particles->ForEachParticle([&](const ParticleView& p) {
            LightPoint light;
            light.position = p.position;
            light.velocity = p.velocity;
            light.size = p.size;
            // A particle's reach shrinks as it fades: an emitter radius of 2 at alpha 0.25 gives
            // 0.5.
            light.lightRadius = p.emitter->lightRadius * p.color.a;
            // The particle's own colour is tinted by its emitter's material.
            light.color = p.color * p.emitter->material.color;
            out.push_back(light);
        });
        // The walls keep a faint light where echoes touched them, fading as it is forgotten.
        const double now = particles->Clock();
        // Strength is worked out from the particle module's own clock, and touches that have faded
        // to nothing add no light.
        particles->Touches().ForEach([&](const TouchMemory::Touch& touch) {
            const float strength = TouchMemory::Strength(touch, now);
            if (strength <= 0) return;
            LightPoint light;
            light.position = touch.position;
            // There is no particle here any more, only the light it left, so the point has no size
            // of its own.
            light.size = 0;
            light.lightRadius = kTouchLightRadius;
            light.color = touch.color;
            // Only alpha fades, the hue stays: alpha 0.8 at strength 0.5 gives 0.8 * 0.5 * 0.75 =
            // 0.3.
            light.color.a *= strength * kTouchLightStrength;
            out.push_back(light);
        });
    });
}

SceneLightSources::~SceneLightSources() {
    // The providers must not outlive the module, so each id obtained in the constructor is
    // returned here.
    RenderSources::Remove(geometryId_);
    RenderSources::Remove(lightsId_);
}

}  // namespace platform
