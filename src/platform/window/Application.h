#pragma once

namespace platform {

// The running program as game code may ask things of it.
class Application {
  public:
    // Ends the run after the present frame: the window closes as if the player had closed
    // it, and a headless run stops.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace platform
