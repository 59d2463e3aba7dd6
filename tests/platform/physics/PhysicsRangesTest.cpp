#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/core/SceneLoader.h"

using namespace platform;

namespace {

// Values Box2D would assert on, or that make no body: refused as the scene loads, naming the
// file and the place, before anything reaches the physics.
TEST(PhysicsRanges, ValuesThePhysicsCannotTakeAreRefusedAtLoad) {
    testkit::TestWorld world;
    const struct {
        const char* component;
        const char* place;
    } cases[] = {
        {R"({"class": "BoxCollider2D", "size": [1e30, 1]})", "size"},     // huge
        {R"({"class": "BoxCollider2D", "size": [3e38, 3e38]})", "size"},  // near float max
        {R"({"class": "BoxCollider2D", "size": [0, 1]})", "size"},        // zero
        {R"({"class": "BoxCollider2D", "size": [-1, 1]})", "size"},       // negative
        {R"({"class": "CircleCollider2D", "radius": 0})", "radius"},
        {R"({"class": "CircleCollider2D", "radius": -0.5})", "radius"},
        {R"({"class": "CircleCollider2D", "radius": 1e20})", "radius"},
        {R"({"class": "BoxCollider2D", "offset": [1e9, 0]})", "offset"},
        {R"({"class": "EdgeCollider2D", "points": [[0, 0], [1e9, 0]]})", "points"},
        {R"({"class": "Rigidbody2D", "mass": 0})", "mass"},
        {R"({"class": "Rigidbody2D", "linearDrag": -1})", "linearDrag"},
    };
    for (const auto& c : cases) {
        const std::string text =
            std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}";
        auto scene = SceneLoader::Parse(text, "ranges.json", "Ranges");
        ASSERT_FALSE(scene) << c.component;
        EXPECT_EQ(scene.Error().rfind("ranges.json: /objects/0/components/0/" +
                                          std::string(c.place) + ": expected a number from ",
                                      0),
                  0u)
            << scene.Error();
    }
    // The edges of the ranges are taken.
    auto fine = SceneLoader::Parse(
        R"({"objects": [{"name": "A", "components": [{"class": "Rigidbody2D", "mass": 0.0001},
            {"class": "BoxCollider2D", "size": [0.005, 10000]}]}]})",
        "ranges.json", "Ranges");
    EXPECT_TRUE(fine) << fine.Error();
}

}  // namespace
