/*
 * Checks how references written in scene text become pointers and event listeners. Each test
 * parses a small scene from a string; a good one is handed to the engine and its objects
 * inspected, while a bad one must fail in the parse with a message naming the file, object,
 * component and field.
 */
#include <gtest/gtest.h>

#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;
using testkit::ProbeComponent;

namespace {

struct Switchboard : Component {
    SceneEvent onFire;
    // Gives the loader the field under the name used in the scene text, so the listeners listed
    // there land in this event.
    static void Describe(ClassBuilder<Switchboard>& d) { d.Field("onFire", &Switchboard::onFire); }
};

// Paths from "." and ".." reach into and around the object being filled, so a piece placed
// twice, or renamed by its include, points into itself and not at its twin.
TEST(RelativeReferences, ResolveFromTheObjectBeingFilled) {
    testkit::TestWorld world;
    // From Arm, "./Hand" goes down to its own child, while "../Leg" climbs to Twin and down again,
    // then takes the probe found on Leg. From Leg, ".." is the first Twin, although a second root
    // has the same name.
    auto scene = SceneLoader::Parse(R"({"objects": [
        {"name": "Twin", "children": [
            {"name": "Arm", "components": [
                {"class": "ProbeComponent", "other": "./Hand", "partner": {"object": "../Leg"}}],
             "children": [{"name": "Hand"}]},
            {"name": "Leg", "components": [{"class": "ProbeComponent", "other": ".."}]}]},
        {"name": "Twin", "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}]})",
                                    "relative.json", "Relative");
    ASSERT_TRUE(scene) << scene.Error();
    Scene& s = world.GetEngine().SetScene(std::move(*scene));
    SceneObject& twin = *s.Roots()[0];
    SceneObject& arm = twin.GetTransform().Child(0)->Owner();
    SceneObject& leg = twin.GetTransform().Child(1)->Owner();
    auto* probe = arm.GetComponent<ProbeComponent>();
    EXPECT_EQ(probe->other, &arm.GetTransform().Child(0)->Owner());
    EXPECT_EQ(probe->partner, leg.GetComponent<ProbeComponent>());
    EXPECT_EQ(leg.GetComponent<ProbeComponent>()->other, &twin);
}

TEST(RelativeReferences, MissingOnesAreRefusedNamingThePlace) {
    testkit::TestWorld world;
    // A is a root, so climbing two levels leads to no object. The parse yields an error instead of
    // a scene with an empty reference.
    auto scene = SceneLoader::Parse(
        R"({"objects": [{"name": "A", "components": [{"class": "ProbeComponent", "other": "../../B"}]}]})",
        "relative.json", "Relative");
    ASSERT_FALSE(scene);
    EXPECT_EQ(scene.Error(),
              "relative.json: objects[0] \"A\" components[0] ProbeComponent.other: no object "
              "\"../../B\"");
}

// Events switch engine components on and off and show and hide objects, each listener with its
// constant flag.
TEST(EventSwitches, EnableComponentsAndActivateObjects) {
    testkit::TestWorld world;
    // The class must be registered before the parse, which looks it up by the name in the text.
    ComponentRegistry::Register<Switchboard>("Switchboard");
    auto scene = SceneLoader::Parse(R"({"objects": [
        {"name": "Board", "components": [{"class": "Switchboard", "onFire": [
            {"target": "Wind", "component": "AreaEffector2D", "operation": "SetEnabled", "argument": true},
            {"target": "Lamp", "component": "SpriteRenderer", "operation": "SetEnabled", "argument": false},
            {"target": "Door", "component": "SceneObject", "operation": "SetActive", "argument": true},
            {"target": "Lamp", "component": "SceneObject", "operation": "SetActive", "argument": false}]}]},
        {"name": "Wind", "components": [{"class": "AreaEffector2D", "enabled": false}]},
        {"name": "Lamp", "components": [{"class": "SpriteRenderer"}]},
        {"name": "Door", "active": false}]})",
                                    "switches.json", "Switches");
    ASSERT_TRUE(scene) << scene.Error();
    Scene& s = world.GetEngine().SetScene(std::move(*scene));
    // Every target starts in the opposite state, so each check proves that its listener ran. Where
    // the component is given as "SceneObject" the object itself is switched: Lamp loses both its
    // renderer's flag and its own.
    s.Find("Board")->GetComponent<Switchboard>()->onFire.Invoke();
    EXPECT_TRUE(s.Find("Wind")->GetComponent<AreaEffector2D>()->Enabled());
    EXPECT_FALSE(s.Find("Lamp")->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_TRUE(s.Find("Door")->ActiveSelf());
    EXPECT_FALSE(s.Find("Lamp")->ActiveSelf());
}

TEST(EventSwitches, AnObjectHasNoOtherOperation) {
    testkit::TestWorld world;
    ComponentRegistry::Register<Switchboard>("Switchboard");
    // The target "." is Board itself and resolves, which leaves the operation as the only thing to
    // refuse. It is refused while parsing, before any Invoke, and "[0]" in the message is the
    // listener's place in the list.
    auto scene = SceneLoader::Parse(R"({"objects": [{"name": "Board", "components": [
        {"class": "Switchboard", "onFire": [{"target": ".", "component": "SceneObject", "operation": "Destroy"}]}]}]})",
                                    "switches.json", "Switches");
    ASSERT_FALSE(scene);
    EXPECT_EQ(scene.Error(),
              "switches.json: objects[0] \"Board\" components[0] Switchboard.onFire: [0]: "
              "SceneObject has no operation \"Destroy\"");
}

}  // namespace
