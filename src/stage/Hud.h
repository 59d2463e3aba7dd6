#pragma once

#include <string>

#include "platform/core/Component.h"
#include "stage/OnTurtleSetDelegate.h"

namespace platform {
class RichTextLabel;
class Slider;
class Text;
}  // namespace platform

namespace Dusklore {

// The stage's heads-up display: the running stage timer, the clap stock, the stealth gauge,
// a notification line that fades in and out, and the stealth-mode switch. Every display
// field may be absent; each step that uses one tests it first. Times are seconds of game
// time, so a paused stage stops the clock.
class Hud : public platform::Component {
  public:
    platform::RichTextLabel* timerLabel = nullptr;
    // Its object is expected to carry a FadeGraphics.
    platform::Text* notificationText = nullptr;
    // Seconds of game time between refreshes of the time and clap displays; a refresh needs
    // strictly more than this since the last one.
    float updateInterval = 0.1f;
    platform::Slider* stealthSlider = nullptr;
    platform::RichTextLabel* clapsNum = nullptr;
    // Raised with the new value on every SetTurtle, also when the value does not change.
    OnTurtleSetDelegate OnTurtleSet;

    static void Describe(platform::ClassBuilder<Hud>& d);

    void Update() override;

    // Stealth mode: caps the player's land speed. Off in every new scene.
    bool Turtle() const { return turtle_; }
    void SetTurtle(bool turtleOn);
    // For a scene control that switches stealth mode: SetTurtle with the opposite value.
    void ToggleTurtle();

    // The next frame in which game time has advanced refreshes both displays.
    void StartTimer();
    // The elapsed time keeps its last value.
    void StopTimer();
    float GetElapsedTime() const { return ElapsedTime; }
    bool TimerOn() const { return timerOn; }

    // Shows `t` on the notification line: fade in over 1 s, hold 3 s, fade out over 1 s.
    void SetNotificationText(const std::string& t);
    // `v` is the player's speed, 0 to about 1. The gauge's tints are doubled above 0.4, the
    // top of the quiet walking band, so it lights up once footsteps become audible.
    void SetStealthSlider(float v);

  private:
    void updateClaps();
    platform::Sequence fadegraphics();

    float ElapsedTime = 0;
    float startTime = 0;
    float lastUpdate = 0;
    bool timerOn = false;
    bool turtle_ = false;
};

}  // namespace Dusklore
