#pragma once

#include "TestWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/EdgeCollider2D.h"

namespace bench {

// A square stage 40 units across: its four sides, then wall segments 1 to 3 units long at
// random places until there are `segments` in all.
inline void BuildStage(platform::Scene& scene, int segments) {
    using namespace platform;
    const Vector2 corners[4] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    for (int i = 0; i < 4; ++i) {
        auto* e = scene.CreateObject("Side").AddComponent<EdgeCollider2D>();
        e->points = {corners[i], corners[(i + 1) % 4]};
    }
    for (int i = 4; i < segments; ++i) {
        SceneObject& o = scene.CreateObject("Wall");
        o.GetTransform().SetPosition({Random::Range(-19.0f, 19.0f), Random::Range(-19.0f, 19.0f)});
        o.GetTransform().SetRotation(Random::Range(0.0f, 180.0f));
        const float half = Random::Range(0.5f, 1.5f);
        o.AddComponent<EdgeCollider2D>()->points = {{-half, 0}, {half, 0}};
    }
}

}  // namespace bench
