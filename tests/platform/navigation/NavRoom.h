#pragma once

#include <string>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/DestinationSetter.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/NavigationGraphHost.h"
#include "platform/navigation/PathAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace navtest {

// A room 8 wide and 6 high around the origin, walled in, with a wall down its middle from
// y = -1.5 to 1.5: the ways from the left half to the right go over or under it.
class NavRoom {
  public:
    static constexpr float kHalfWidth = 4;
    static constexpr float kHalfHeight = 3;
    static constexpr float kWallTop = 1.5f;

    NavRoom() {
        world.GetEngine().AddModule<platform::PhysicsWorld>();
        scene = &world.NewScene("Room");
        Box("Left", {-kHalfWidth - 0.25f, 0}, {0.5f, 2 * kHalfHeight + 1});
        Box("Right", {kHalfWidth + 0.25f, 0}, {0.5f, 2 * kHalfHeight + 1});
        Box("Top", {0, kHalfHeight + 0.25f}, {2 * kHalfWidth + 1, 0.5f});
        Box("Bottom", {0, -kHalfHeight - 0.25f}, {2 * kHalfWidth + 1, 0.5f});
        Box("Middle", {0, 0}, {0.5f, 2 * kWallTop});
    }

    platform::BoxCollider2D& Box(const std::string& name, platform::Vector2 at,
                                 platform::Vector2 size) {
        platform::SceneObject& o = scene->CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto* box = o.AddComponent<platform::BoxCollider2D>();
        box->size = size;
        return *box;
    }

    // The host with one graph over the room (a little larger than it).
    platform::NavigationGraph& Host() {
        platform::SceneObject& o = scene->CreateObject("Navigation");
        host = o.AddComponent<platform::NavigationGraphHost>();
        graph = o.AddComponent<platform::NavigationGraph>();
        graph->size = {2 * kHalfWidth + 1, 2 * kHalfHeight + 1};
        graph->tileCells = 16;
        return *graph;
    }

    // A walker with a body and a circle of radius 0.2, as creatures have.
    platform::PathAgent& Agent(const std::string& name, platform::Vector2 at) {
        platform::SceneObject& o = scene->CreateObject(name);
        o.SetLayer(9);
        o.GetTransform().SetPosition(at);
        auto* body = o.AddComponent<platform::Rigidbody2D>();
        body->linearDrag = 10;
        body->freezeRotation = true;
        o.AddComponent<platform::CircleCollider2D>()->radius = 0.2f;
        return *o.AddComponent<platform::PathAgent>();
    }

    platform::Vector2 At(const platform::PathAgent& a) const { return a.GetTransform().Position(); }

    testkit::TestWorld world{50};
    platform::Scene* scene = nullptr;
    platform::NavigationGraphHost* host = nullptr;
    platform::NavigationGraph* graph = nullptr;
};

}  // namespace navtest
