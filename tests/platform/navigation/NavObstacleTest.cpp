#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider2D.h"

using namespace platform;

namespace {

// A body flung far beyond any stage (a fall that never ends) is still an outline with a key,
// and its key still tells where it went.
TEST(NavObstacle, AColliderFarOffStillHasAKeyThatFollowsIt) {
    testkit::TestWorld world;
    Scene& scene = world.NewScene();
    SceneObject& o = scene.CreateObject("Far");
    o.AddComponent<BoxCollider2D>()->size = {1, 1};
    const auto keyAt = [&](Vector2 at) {
        o.GetTransform().SetPosition(at);
        const auto obstacles = CollectNavObstacles(scene, LayerMask::Everything(), 0.01f);
        EXPECT_EQ(obstacles.size(), 1u);
        return obstacles.empty() ? 0 : obstacles.front().key;
    };
    EXPECT_NE(keyAt({-5e22f, 0}), keyAt({5e22f, 0}));
}

}  // namespace
