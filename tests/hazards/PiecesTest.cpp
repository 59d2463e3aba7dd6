/*
 * Places a piece twice in one scene and checks that the references its components hold lead to
 * objects inside the same copy. Each case pairs a piece name with a check that takes a copy's
 * root. The parameterised test builds the scene text around that name, loads it and runs the check
 * on both roots before stepping the world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "hazards/KillZone.h"
#include "mechanisms/Gate.h"
#include "mechanisms/Switch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

namespace {

// What one placement of a piece must point at inside itself, given its root.
struct PieceCase {
    // Also becomes the test's name suffix, so it must be unique among the cases and hold only
    // characters GoogleTest accepts there.
    const char* piece;
    std::function<bool(SceneObject& root)> pointsIntoItself;
};

class HazardPiece : public ::testing::TestWithParam<PieceCase> {};

// A stage places the same piece twice under other names: each copy's references stay inside
// that copy.
TEST_P(HazardPiece, PlacedTwiceEachCopyPointsIntoItself) {
    testkit::TestWorld world;
    const std::string piece = GetParam().piece;
    auto scene = SceneLoader::Parse(R"({"objects": [{"include": ")" + piece +
                                        R"(", "name": "First"}, {"include": ")" + piece +
                                        R"(", "name": "Second", "position": [5, 0]}]})",
                                    "twice.json", "Twice");
    // Stops here on a refused scene, since the next line dereferences the result.
    ASSERT_TRUE(scene) << scene.Error();
    Scene& s = world.GetEngine().SetScene(std::move(*scene));
    EXPECT_TRUE(GetParam().pointsIntoItself(*s.Find("First")));
    EXPECT_TRUE(GetParam().pointsIntoItself(*s.Find("Second")));
    // No expectation follows; the frames just let both copies run side by side.
    world.Frames(50);
}

// An unset reference fails like one that leads into the other copy: for First's root, a sound
// under Second is no child.
bool Below(const Component* c, const SceneObject& root) {
    return c && c->GetTransform().IsChildOf(root.GetTransform());
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, HazardPiece,
    ::testing::Values(PieceCase{"Saw",
                                [](SceneObject& root) {
                                    auto* zone = root.GetComponentInChildren<Dusklore::KillZone>();
                                    return zone && Below(zone->sawSound, root) &&
                                           Below(zone->bloodSound, root);
                                }},
                      PieceCase{"Pit",
                                [](SceneObject& root) {
                                    // Looks on the root object alone, so the pit's zone must sit
                                    // there; the saw's may be deeper.
                                    auto* zone = root.GetComponent<Dusklore::KillZone>();
                                    return zone && Below(zone->sawSound, root) &&
                                           Below(zone->bloodSound, root);
                                }},
                      PieceCase{"Gate",
                                [](SceneObject& root) {
                                    auto* sw = root.GetComponentInChildren<Dusklore::Switch>();
                                    auto* gate = root.GetComponent<Dusklore::Gate>();
                                    // Compares identity, so Second's switch holding First's gate
                                    // fails even though the count is one.
                                    return sw && gate && sw->Openables.size() == 1 &&
                                           sw->Openables[0] == gate && Below(gate->openSound, root);
                                }},
                      PieceCase{"Chain",
                                [](SceneObject& root) {
                                    auto* joint = root.GetComponentInChildren<DistanceJoint2D>();
                                    return joint && Below(joint->connectedBody, root);
                                }}),
    [](const auto& info) { return std::string(info.param.piece); });

}  // namespace
