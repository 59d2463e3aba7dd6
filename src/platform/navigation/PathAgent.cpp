/*
 * Moves an agent in physics steps: FixedUpdate checks whether the stored path still serves, has
 * repath fetch another if not, and lets step spend the distance for this tick along the corners. A
 * successful repath records the destination, graph, version and time it was made for, and
 * needsPath compares against these later. Arrival is tested after the repath, so that the path's
 * end is judged for the current destination. When no path is found the agent stays where it is and
 * searches again on the next step.
 */
#include "platform/navigation/PathAgent.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/NavigationGraphHost.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

enum Problem { kNone = 0, kNoHost, kNoGraph, kInWall };

// A destination that moves less than this is followed on the old path for a short while.
constexpr float kSmallMove = 0.25f;
constexpr double kSmallMoveRepath = 0.1;
constexpr float kCornerReached = 0.01f;

std::string Point(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

}  // namespace

void PathAgent::Describe(ClassBuilder<PathAgent>& d) {
    d.Field("speed", &PathAgent::speed);
    d.Field("endReachedDistance", &PathAgent::endReachedDistance);
    d.Field("canMove", &PathAgent::canMove);
    d.Field("turnSpeed", &PathAgent::turnSpeed);
    d.Field("repathRate", &PathAgent::repathRate);
}

// Only stores the target; the search waits for FixedUpdate, so several calls between two physics
// steps cost one search at most.
void PathAgent::SetDestination(Vector2 d) {
    destination = d;
    hasDestination = true;
}

bool PathAgent::ReachedDestination() const {
    if (!hasDestination) return true;
    const Vector2 at = GetTransform().Position();
    if (Vector2::Distance(at, destination) <= endReachedDistance) return true;
    // The path's end counts only if the path was made for this destination, to within 0.0001 units
    // (1e-8 squared). Otherwise an agent resting at its old end would report arrival as soon as it
    // got a new target.
    return pathValid && (pathFor - destination).SqrMagnitude() < 1e-8f &&
           Vector2::Distance(at, pathEnd) <= endReachedDistance;
}

void PathAgent::logOnce(int problem, const std::string& line) {
    // Mutes only a repeat of the last problem; two problems that alternate are written each time.
    if (reported == problem) return;
    reported = problem;
    Log::Write("PathAgent \"" + Object().Path() + "\": " + line);
}

bool PathAgent::needsPath() const {
    // Must come first: pathGraph is null until a search has succeeded.
    if (!pathValid) return true;
    if (pathGraph->Version() != pathVersion) return true;
    const double age = Time::GameTime() - pathTime;
    if (age >= repathRate) return true;
    // A target that moved 0.1 keeps the old path at an age of 0.05 s and gets a new one from 0.1 s
    // on; one that moved 0.3 gets it at once. This spares a search per step when following
    // something that creeps along.
    const float moved = Vector2::Distance(pathFor, destination);
    if (moved > kSmallMove) return true;
    return moved > 1e-4f && age >= kSmallMoveRepath;
}

void PathAgent::repath(Vector2 position) {
    // Dropped before anything can fail, so each early return below leaves the agent without a path
    // and needsPath asks again.
    pathValid = false;
    corners.clear();
    pathTime = Time::GameTime();
    if (!host) host = NavigationGraphHost::Find(GetScene());
    if (!host) {
        logOnce(kNoHost, "no navigation graph host in the scene; it stands still");
        return;
    }
    NavigationGraph* graph = host->GraphAt(position);
    if (!graph) {
        logOnce(kNoGraph, "no navigation graph covers " + Point(position) + "; it stands still");
        return;
    }
    NavigationGraph::Path path;
    // A body pressed against a wall stands at most the agent radius off the floor (which keeps
    // that far from walls); a cell more allows for the floor's outline.
    const float tolerance = graph->agentRadius + graph->cellSize;
    if (graph->FindPath(position, destination, tolerance, path) !=
        NavigationGraph::PathStatus::Found) {
        logOnce(kInWall, "stands inside a wall at " + Point(position) + "; it stays put");
        return;
    }
    // Forgets the last problem, so that the same one is reported again if it comes back after a
    // good path.
    reported = kNone;
    corners = std::move(path.corners);
    // Corner 0 is where the path starts, so walking begins towards corner 1; a path of one corner
    // has that corner as its target.
    nextCorner = corners.size() > 1 ? 1 : 0;
    pathEnd = path.end;
    pathFor = destination;
    pathGraph = graph;
    pathVersion = graph->Version();
    pathValid = true;
}

void PathAgent::FixedUpdate() {
    if (!canMove || !hasDestination) return;
    const Vector2 position = GetTransform().Position();
    if (needsPath()) repath(position);
    if (!pathValid) return;
    if (ReachedDestination()) return;
    step(position, Time::DeltaTime());
}

void PathAgent::step(Vector2 position, float seconds) {
    // The distance left for this tick carries over corners. With 0.5 to spend, a corner 0.2 away
    // and the next 0.4 beyond it, the agent passes the first and goes 0.3 towards the second, so
    // bends do not slow it.
    float budget = speed * seconds;
    Vector2 at = position;
    Vector2 heading;
    while (budget > 0 && nextCorner < corners.size()) {
        const Vector2 corner = corners[nextCorner];
        const Vector2 to = corner - at;
        const float distance = to.Magnitude();
        // A corner this close is passed without spending distance or setting the heading, so a
        // tiny offset cannot swing the agent round.
        if (distance <= kCornerReached) {
            ++nextCorner;
            continue;
        }
        heading = to;
        if (distance <= budget) {
            at = corner;
            budget -= distance;
            ++nextCorner;
        } else {
            at = at + to * (budget / distance);
            budget = 0;
        }
    }
    // Without movement there is no heading to face, and the body is not asked to move.
    if (at == position) return;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->MovePosition(at);
    } else {
        GetTransform().SetPosition(at);
    }
    face(heading, seconds);
}

void PathAgent::face(Vector2 direction, float seconds) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    // Taking off 90 turns the angle into degrees from world up.
    const float goal = math::AngleOf(direction) - 90.0f;
    const float now = GetTransform().Rotation();
    // The difference is limited to turnSpeed for the tick: at 720 degrees per second and 0.02 s
    // that is 14.4 degrees, so a turn of 90 takes seven steps. A turnSpeed of 0 or less applies
    // the whole difference.
    const float delta = math::DeltaAngle(now, goal);
    const float turn =
        turnSpeed > 0 ? math::Clamp(delta, -turnSpeed * seconds, turnSpeed * seconds) : delta;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->MoveRotation(now + turn);
    } else {
        GetTransform().SetRotation(now + turn);
    }
}

}  // namespace platform
