#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "Route.h"
#include "platform/core/Math.h"

namespace platform {
class InputModule;
}

namespace Dusklore {
class Player;
}

namespace testkit {

class TestWorld;

// How a walk along a route ended, and where.
struct RouteOutcome {
    enum class End {
        // Every step was done and the player neither won nor died.
        Finished,
        Won,
        Died,
        // A step ran out of time or could not be done at all.
        Stuck
    };
    End end = End::Finished;
    // The step it ended in; -1 when it ended before the first (or after the last, Finished).
    int step = -1;
    std::string where;
    // Why a step could not be done, for Stuck.
    std::string reason;
    platform::Vector2 position;
    bool alive = false;
    // Seconds of run time from the start of the route.
    double seconds = 0;

    // When each step before the last one was done, and where the player stood then.
    struct Done {
        double seconds = 0;
        platform::Vector2 position;
    };
    std::vector<Done> stepsDone;

    // One line for a test failure: how it ended, which step of which file, where the
    // player stood and whether it lived.
    std::string Describe() const;
    // One line a step done, for tuning a route against moving things (saws, gusts, patrols).
    std::string Timeline() const;
};

// The end's name in test failures.
void PrintTo(RouteOutcome::End end, std::ostream* os);

// Plays a route on the running scene by closed-loop input: every frame it looks at where the
// player is and steers the gamepad stick at the step's point, so a route does not hang on
// frame-exact timing. Pointer input is the mouse, as the desktop build takes a finger.
class RouteWalker {
  public:
    // A walk gets this close to its point before the next step begins.
    static constexpr float kArrival = 0.12f;
    // A walk may take as long as the distance at this fraction of its speed, and this many
    // seconds more. Its speed is the stick's, or the player's cap where that is lower (stealth
    // mode, water), since the stick cannot go past the cap; a lower cap met on the way gives
    // the rest of the walk that much more time.
    static constexpr float kSlowestPace = 0.6f;
    static constexpr double kGraceSeconds = 5;

    RouteWalker(TestWorld& world, platform::InputModule& input);

    // Called after every frame the walk runs, to look at the scene along the way.
    std::function<void()> afterEachFrame;

    // Runs the route until its last step is done, the player dies or wins, or a step gets
    // stuck. Leaves the stick and the pointer released.
    RouteOutcome Walk(const Route& route);

  private:
    enum class Ending { None, Won, Died, Stuck };
    Dusklore::Player* ThePlayer() const;
    static float SpeedCap(const Dusklore::Player& player);
    // One frame; then whether the player has won or died (or is gone).
    Ending Frame();
    // Frames for `seconds`, stopping early at a win or a death.
    Ending Run(double seconds);
    void Stick(platform::Vector2 deflection);
    void Pointer(bool down, platform::Vector2 screen);
    Ending Tap(platform::Vector2 screen);
    // Steers at the step's point until the player is there; says why in `stuck` when it does
    // not get there in time.
    Ending WalkTo(const RouteStep& step, std::string& stuck);

    TestWorld& world_;
    platform::InputModule& input_;
    double elapsed_ = 0;
};

}  // namespace testkit
