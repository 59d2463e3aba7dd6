#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace testkit {

// One step of a route, with the line it was written on so that a failure can point there.
struct RouteStep {
    enum class Kind { Walk, Clap, Tap, Wait, Stealth };
    Kind kind = Kind::Walk;
    // World point of a walk or a tap.
    platform::Vector2 point;
    // A walk's stick deflection, which is the player's speed.
    float speed = 1;
    // How long a clap is held, or a wait lasts.
    double seconds = 0;
    // Stealth switched on (or off).
    bool on = false;
    int line = 0;
    std::string text;
};

// A way through a stage for the route walker, one step a line, '#' starts a comment:
//   walk X Y [SPEED]   steer at the world point (X, Y) with the stick at SPEED (default 1)
//   clap SECONDS       hold the pointer that long, then let go
//   tap X Y            a short tap on the world point (X, Y)
//   wait SECONDS       do nothing that long
//   stealth on|off     switch stealth mode with the HUD's switch
class Route {
  public:
    static platform::Result<Route> Load(const std::string& path);
    static platform::Result<Route> Parse(const std::string& text, const std::string& file);

    const std::string& File() const { return file_; }
    const std::vector<RouteStep>& Steps() const { return steps_; }

  private:
    std::string file_;
    std::vector<RouteStep> steps_;
};

}  // namespace testkit
