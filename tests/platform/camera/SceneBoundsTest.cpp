#include <gtest/gtest.h>

#include "FixtureScenes.h"
#include "TestWorld.h"
#include "platform/camera/SceneBounds.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

// The overview fixture: the box, circle, edge and polygon colliders, the trigger and the
// sprites of its active objects reach from the scaled pillar's rim at x -10.5 to the turned
// far wall's corner at x 11 + 1.5 cos 30 + 0.25 sin 30, and from the rail's dip at y -7 to the
// lamp's top at y 8. The inactive object at (40, 40) is left out.
TEST(SceneBounds, HoldEveryColliderAndSpriteOfTheActiveObjects) {
    testkit::FixtureScenes assets{{{"Overview", testkit::FixturePath("scenes/Overview.json")}}};
    testkit::TestWorld world;
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Overview"));
    const auto bounds = SceneBounds::Of(world.GetScene());
    ASSERT_TRUE(bounds);
    EXPECT_FLOAT_EQ(bounds->min.x, -10.5f);
    EXPECT_FLOAT_EQ(bounds->min.y, -7);
    EXPECT_NEAR(bounds->max.x, 12.42404f, 1e-4f);
    EXPECT_FLOAT_EQ(bounds->max.y, 8);

    // Switched-off parts count no more than inactive ones.
    world.GetScene().Find("Level/Lamp")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    world.GetScene().Find("Level/Pillar")->SetActive(false);
    const auto smaller = SceneBounds::Of(world.GetScene());
    ASSERT_TRUE(smaller);
    EXPECT_FLOAT_EQ(smaller->min.x, -6);
    EXPECT_NEAR(smaller->max.y, 5.96651f, 1e-4f);
}

TEST(SceneBounds, NoneForASceneWithNothingToFrame) {
    testkit::TestWorld world;
    world.NewScene().CreateObject("Empty");
    EXPECT_FALSE(SceneBounds::Of(world.GetScene()));
}

}  // namespace
}  // namespace platform
