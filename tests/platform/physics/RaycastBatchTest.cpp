#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/core/Random.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastBatch2D.h"

namespace physics_test {
namespace {

using namespace platform;

TEST(RaycastBatch, FindsWhatAWorldRaycastFinds) {
    PhysicsScene s;
    Random::Reseed(3);
    for (int i = 0; i < 60; ++i) {
        SceneObject& o =
            s.Object("Thing", {Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f)});
        o.GetTransform().SetRotation(Random::Range(0.0f, 360.0f));
        o.SetLayer(i % 3);
        switch (i % 4) {
            case 0:
                o.AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {0, 0.5f}, {1, 0}};
                break;
            case 1:
                o.AddComponent<BoxCollider2D>()->size = {0.6f, 1.2f};
                break;
            case 2:
                o.AddComponent<CircleCollider2D>()->radius = 0.4f;
                break;
            // Triggers never stop a ray.
            case 3:
                o.AddComponent<CircleCollider2D>()->isTrigger = true;
                break;
        }
    }
    // Layer 2 is left out of the mask.
    const LayerMask mask{0b011};
    RaycastBatch2D batch(*PhysicsWorld::Current(), mask, {-10, -10}, {10, 10});
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vector2 from{Random::Range(-9.0f, 9.0f), Random::Range(-9.0f, 9.0f)};
        // Short rays as particles make, and a few long ones crossing many cells.
        const float length = i % 10 == 0 ? 6.0f : 0.3f;
        const Vector2 to = from + Vector2::Rotate({length, 0}, Random::Range(0.0f, 360.0f));
        const auto expected = Physics2D::Raycast(from, to, mask);
        const auto got = batch.Cast(from, to);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "ray " << i;
        if (!got) continue;
        ++hits;
        EXPECT_EQ(got->collider, expected->collider) << "ray " << i;
        EXPECT_NEAR(got->fraction, expected->fraction, 1e-4f);
        EXPECT_NEAR(got->normal.x, expected->normal.x, 1e-4f);
        EXPECT_NEAR(got->point.y, expected->point.y, 1e-4f);
    }
    // The comparison means something only if rays do hit.
    EXPECT_GT(hits, 100);
}

}  // namespace
}  // namespace physics_test
