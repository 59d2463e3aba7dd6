#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

// Copies of a tree are made of registered classes only.
using Marker = testkit::ProbeComponent;
using OtherMarker = SpriteRenderer;

// What a walk over the hierarchy finds right now, with nothing kept from before.
std::vector<Marker*> Walked(const Scene& scene, bool includeInactive) {
    std::vector<Marker*> out;
    for (SceneObject* root : scene.Roots()) {
        for (Marker* m : root->GetComponentsInChildren<Marker>(includeInactive)) out.push_back(m);
    }
    return out;
}

// After each change to the scene, what it finds is what a fresh walk finds, with inactive
// objects left out and taken in, though it has just been asked the same before the change.
TEST(FindComponents, FollowsEveryChangeToTheHierarchy) {
    testkit::TestWorld world(60);
    Scene& scene = world.NewScene();
    SceneObject& a = scene.CreateObject("A");
    a.AddComponent<Marker>();
    SceneObject& b = scene.CreateObject("B", &a);
    SceneObject* copy = nullptr;
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a component on a child", [&] { b.AddComponent<Marker>(); }},
        {"another kind of component", [&] { b.AddComponent<OtherMarker>(); }},
        {"a new root", [&] { scene.CreateObject("C").AddComponent<Marker>(); }},
        {"a child made inactive", [&] { b.SetActive(false); }},
        {"a component on the inactive child", [&] { b.AddComponent<Marker>(); }},
        {"the child active again", [&] { b.SetActive(true); }},
        {"its parent made inactive", [&] { a.SetActive(false); }},
        {"the parent active again", [&] { a.SetActive(true); }},
        {"the child moved under the last root", [&] { b.SetParent(scene.Roots().back()); }},
        {"the child made a root", [&] { b.SetParent(nullptr); }},
        {"the first root moved under the child", [&] { a.SetParent(&b); }},
        {"a copy of a tree", [&] { copy = &scene.Instantiate(b); }},
        {"the copy destroyed, at the frame's end",
         [&] {
             scene.Destroy(*copy);
             world.Frames(1);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        for (bool inactive : {false, true}) (void)scene.FindComponents<Marker>(inactive);
        c.make();
        for (bool inactive : {false, true})
            EXPECT_EQ(scene.FindComponents<Marker>(inactive), Walked(scene, inactive)) << inactive;
    }
    EXPECT_EQ(scene.FindComponents<Marker>(true).size(), 4u);
}

}  // namespace
