/*
 * Checks the two halves of the animation data: AnimatorController turns JSON text into states,
 * parameters and transitions or refuses it with the exact place of the fault, and AnimationClip
 * moves scene objects to where its curves put them at a given time. The refusal cases go through
 * Parse with text in memory, while the name check goes through Load. The clip test builds a parent
 * and child, parses a clip and applies it at several times, reading the results from the child.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

struct BadCase {
    const char* name;
    std::string text;
    std::string message;
};

// Runs one test per row below, with the row's text as the whole controller file.
class AnimatorControllerBadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerBadFile, IsRefusedNamingThePlace) {
    // Nothing is read from disk: "Door.json" is only the label that the error message starts with.
    auto parsed = AnimatorController::Parse(GetParam().text, "Door.json");
    ASSERT_FALSE(parsed);
    // Compares the whole message, so rewording an error or changing its path breaks the matching
    // row.
    EXPECT_EQ(parsed.Error(), GetParam().message);
}

// The smallest state the rows need, a clip of length 0 without curves. Rows that test something
// else splice it in, so that their fault lies outside the state.
const std::string kState = R"({"name": "Idle", "clip": {"length": 0}})";

// A message gives the source, the path to the faulty value with list positions from zero, and the
// reason. "/states/0/clip/curves/0/keys/1" is thus the second key of the first curve. A parameter
// of the wrong type counts as absent: "Go" declared as a float gives "no trigger". In
// WrongValueCount, [0, 1] is time 0 and a single value where a position needs two. For a missing
// key, as in the colour row, the path names the key that should be there. The first member of a
// row becomes the test's name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorControllerBadFile,
    ::testing::Values(
        BadCase{"NotJson", "{", "Door.json: not valid JSON at byte 2"},
        BadCase{"NoStates", R"({"defaultState": "Idle", "states": []})",
                "Door.json: /states: expected a list of at least one state, got []"},
        BadCase{"UnknownDefault", R"({"defaultState": "Open", "states": [)" + kState + "]}",
                "Door.json: /defaultState: no state \"Open\""},
        BadCase{"UnknownKey",
                R"({"defaultState": "Idle", "states": [)" + kState + R"(], "layers": []})",
                "Door.json: /layers: unknown key"},
        BadCase{
            "TransitionToNowhere",
            R"({"parameters": [{"name": "Go", "type": "trigger"}], "defaultState": "Idle", "states": [)" +
                kState + R"(], "transitions": [{"from": "any", "to": "Gone", "trigger": "Go"}]})",
            "Door.json: /transitions/0/to: no state \"Gone\""},
        BadCase{
            "TriggerIsAFloat",
            R"({"parameters": [{"name": "Go", "type": "float"}], "defaultState": "Idle", "states": [)" +
                kState + R"(], "transitions": [{"from": "Idle", "to": "Idle", "trigger": "Go"}]})",
            "Door.json: /transitions/0/trigger: no trigger \"Go\""},
        BadCase{
            "SpeedFromATrigger",
            R"({"parameters": [{"name": "Go", "type": "trigger"}], "defaultState": "Idle", "states": [{"name": "Idle", "speedParameter": "Go", "clip": {"length": 0}}]})",
            "Door.json: /states/0/speedParameter: no float parameter \"Go\""},
        BadCase{
            "WrongValueCount",
            R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": {"length": 1, "curves": [{"property": "localPosition", "keys": [[0, 1]]}]}}]})",
            "Door.json: /states/0/clip/curves/0/keys/0: expected [time, 2 value(s)], got [0,1]"},
        BadCase{
            "KeysGoBack",
            R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": {"length": 1, "curves": [{"property": "localRotation", "keys": [[1, 0], [0.5, 1]]}]}}]})",
            "Door.json: /states/0/clip/curves/0/keys/1: key times must not go back"},
        BadCase{
            "ColourWithoutComponent",
            R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": {"length": 1, "curves": [{"property": "color", "keys": [[0, 1, 1, 1, 1]]}]}}]})",
            "Door.json: /states/0/clip/curves/0/component: the property \"color\" needs a "
            "component class"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorController, MissingOrUnsafeNamesAreRefused) {
    EXPECT_FALSE(AnimatorController::Load("NoSuchController"));
    // The name is refused for its form, with a message different from those of parse errors, since
    // a controller name mustn't climb out of its folder.
    const auto outside = AnimatorController::Load("../scenes/list");
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.Error(), "bad animator controller name \"../scenes/list\"");
}

// A clip moves an object's position and rotation, a renderer's colour and enabled flag; the
// child path and class pick the targets.
TEST(AnimationClip, MovesPropertiesOfTheObjectsBelow) {
    testkit::TestWorld world;
    Scene& scene = world.NewScene();
    SceneObject& root = scene.CreateObject("Gate");
    SceneObject& bar = scene.CreateObject("Bar", &root);
    auto* sprite = bar.AddComponent<SpriteRenderer>();
    JsonDocument document("clip.json");
    // The keys are a time followed by the values, one for a rotation or flag and two for a
    // position. Curves may start and end at different times. The last one names a child that
    // doesn't exist: the clip must still parse, and applying it must leave the other curves
    // working.
    const nlohmann::json json = nlohmann::json::parse(R"({"length": 2, "curves": [
        {"path": "Bar", "property": "localPosition", "keys": [[0, 0, 0], [2, 4, -2]]},
        {"path": "Bar", "property": "localRotation", "keys": [[1, 0], [2, 90]]},
        {"path": "Bar", "component": "SpriteRenderer", "property": "alpha", "keys": [[0, 1], [2, 0]]},
        {"path": "Bar", "component": "SpriteRenderer", "property": "enabled", "keys": [[0, 1], [1.5, 0]]},
        {"path": "Missing", "property": "localRotation", "keys": [[0, 5]]}]})");
    auto clip = AnimationClip::Parse(JsonValue(json, document));
    ASSERT_TRUE(clip) << clip.Error();
    // At 1.5 s the position is three quarters of the way from (0, 0) to (4, -2), giving (3, -1.5).
    // The rotation runs from 1 to 2 s, so it is halfway to 90, and alpha has fallen from 1 to
    // 0.25. The enabled key lies exactly at 1.5 and already counts.
    clip->Apply(root, 1.5f);
    EXPECT_EQ(bar.GetTransform().LocalPosition(), (Vector2{3, -1.5f}));
    EXPECT_FLOAT_EQ(bar.GetTransform().LocalRotation(), 45);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    EXPECT_FALSE(sprite->Enabled());
    // Flags step rather than blend: just before the key the renderer is still on.
    clip->Apply(root, 1.49f);
    // Time went backwards here and the flag came back on: the result depends on the time passed
    // in, not on earlier calls.
    EXPECT_TRUE(sprite->Enabled());
    // Before the first key the first holds.
    clip->Apply(root, 0.5f);
    // Extending the line between the keys back to 0.5 s would give -45 instead.
    EXPECT_FLOAT_EQ(bar.GetTransform().LocalRotation(), 0);
}

}  // namespace
}  // namespace platform
