#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavObstacle.h"

namespace platform {

// One navigation graph: a rectangle of the stage (`center`, `size`, world units) cut into
// square tiles of `tileCells` cells of `cellSize`, walkable wherever no solid collider on
// `layers` stands, kept `agentRadius` away from every wall and from the rectangle's edge. It
// sits on the object of a NavigationGraphHost (or below it), which builds and rescans it. A
// cell size that divides the agent radius exactly keeps narrow gaps as wide as they are.
class NavigationGraph : public Component {
  public:
    // Layers 8 (the player) and 9 (creatures) walk; they are not walls.
    static constexpr LayerMask kDefaultLayers{~((1u << 8) | (1u << 9))};

    Vector2 center;
    Vector2 size{20, 20};
    float cellSize = 0.125f;
    float agentRadius = 0.25f;
    LayerMask layers = kDefaultLayers;
    int tileCells = 32;

    NavigationGraph();
    ~NavigationGraph() override;
    static void Describe(ClassBuilder<NavigationGraph>& d);

    // Whether the settings make a graph at all; otherwise `why` says what is wrong.
    bool SettingsValid(std::string* why = nullptr) const;

    // Builds every tile anew from the given outlines (or the running scene's colliders).
    // False, with nothing built, for settings that make no graph.
    bool BuildFull(const std::vector<NavObstacle>& obstacles);
    bool BuildFull();
    // Rebuilds only the tiles whose outlines changed since the last build, and everything when
    // there was none or the settings changed. Returns how many tiles were rebuilt; -1 for
    // settings that make no graph. The result is the graph a full build would give.
    int Rescan(const std::vector<NavObstacle>& obstacles);
    int Rescan();

    bool IsBuilt() const;
    // Changes with every build or rescan that changed a tile, so agents know to repath.
    unsigned Version() const { return version_; }
    Vector2 Min() const { return center - size * 0.5f; }
    Vector2 Max() const { return center + size * 0.5f; }
    bool Contains(Vector2 p) const;

    struct Path {
        // From the start (snapped onto the graph) to the end, corner by corner.
        std::vector<Vector2> corners;
        // The nearest reachable point to the asked-for end; the end itself when reachable.
        Vector2 end;
        bool reachesGoal = false;
    };
    enum class PathStatus { Found, StartOffGraph, NotBuilt };
    // A path over the graph. A start further than `startTolerance` from walkable floor
    // finds none (the walker stands in a wall). The end may lie anywhere: an unreachable one
    // gives the path to the nearest point that can be reached.
    PathStatus FindPath(Vector2 from, Vector2 to, float startTolerance, Path& out) const;
    // The nearest walkable point within `within` of `p`.
    std::optional<Vector2> NearestPoint(Vector2 p, float within) const;

    // Square world units of walkable floor.
    float WalkableArea() const;
    // The walkable polygons in world units, for the debug overlay and tests.
    std::vector<std::vector<Vector2>> Polygons() const;
    // Colliders as this graph reads them from the running scene.
    std::vector<NavObstacle> SceneObstacles() const;

  private:
    struct Mesh;
    bool EnsureLayout();
    std::vector<std::uint64_t> TileKeys(
        const std::vector<NavObstacle>& obstacles,
        std::vector<std::vector<const NavObstacle*>>* perTile) const;
    void BuildTile(int tx, int ty, const std::vector<const NavObstacle*>& obstacles);

    std::unique_ptr<Mesh> mesh_;
    std::vector<std::uint64_t> tileKeys_;
    unsigned version_ = 0;
};

}  // namespace platform
