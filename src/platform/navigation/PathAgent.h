#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NavigationGraph;
class NavigationGraphHost;

// Walks its object along a path over the scene's navigation graph towards a destination, in
// physics steps: through the object's rigid body when it has one (so contacts still happen),
// otherwise by moving the transform. It turns to face its way (degrees from world up, as the
// player does) and repaths when the destination moves, when the graph is rebuilt, and every
// `repathRate` seconds of game time. A destination it cannot reach takes it to the nearest
// point it can reach, where it counts as arrived. Speeds in units per second.
class PathAgent : public Component {
  public:
    float speed = 1;
    // Within this distance of its destination (or of the nearest reachable point) it has
    // arrived and stands.
    float endReachedDistance = 0.2f;
    // While off, the agent stands still.
    bool canMove = true;
    // Degrees per second; 0 turns at once.
    float turnSpeed = 720;
    float repathRate = 0.5f;

    static void Describe(ClassBuilder<PathAgent>& d);

    void FixedUpdate() override;

    // A destination further than `endReachedDistance` counts as unreached until the agent
    // gets there.
    void SetDestination(Vector2 destination);
    Vector2 Destination() const { return destination; }
    bool HasDestination() const { return hasDestination; }
    bool ReachedDestination() const;
    // The path being walked, start to end; empty when there is none.
    const std::vector<Vector2>& Corners() const { return corners; }
    // Where the path ends: the destination, or the nearest point to it that can be reached.
    Vector2 PathEnd() const { return pathEnd; }
    bool HasPath() const { return pathValid; }

  private:
    void repath(Vector2 position);
    bool needsPath() const;
    void step(Vector2 position, float seconds);
    void face(Vector2 direction, float seconds);
    void logOnce(int problem, const std::string& line);

    Vector2 destination;
    bool hasDestination = false;
    std::vector<Vector2> corners;
    std::size_t nextCorner = 0;
    Vector2 pathEnd;
    Vector2 pathFor;
    bool pathValid = false;
    NavigationGraph* pathGraph = nullptr;
    unsigned pathVersion = 0;
    double pathTime = -1e9;
    NavigationGraphHost* host = nullptr;
    // The problem last reported, so that a stuck agent says so once.
    int reported = 0;
};

}  // namespace platform
