/*
 * Drives the stage display from game time. StartTimer and StopTimer switch the clock on and off,
 * and while it runs Update refreshes the time and clap texts at intervals. The stealth gauge, the
 * notification line and the stealth switch work apart from the clock, through their own calls.
 */
#include "stage/Hud.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "shared/NumberFormat.h"
#include "stage/FadeGraphics.h"

namespace Dusklore {

using platform::Sequence;
using platform::WaitSeconds;

namespace {
// Above this speed footsteps are audible (the top of the quiet walking band).
constexpr float kQuietSpeed = 0.4f;
}  // namespace

void Hud::Describe(platform::ClassBuilder<Hud>& d) {
    d.Field("timerLabel", &Hud::timerLabel);
    d.Field("notificationText", &Hud::notificationText);
    d.Field("updateInterval", &Hud::updateInterval);
    d.Field("stealthSlider", &Hud::stealthSlider);
    d.Field("clapsNum", &Hud::clapsNum);
    d.Operation("SetTurtle", &Hud::SetTurtle);
    d.Operation("ToggleTurtle", &Hud::ToggleTurtle);
    d.Operation("StartTimer", &Hud::StartTimer);
    d.Operation("StopTimer", &Hud::StopTimer);
    d.Operation("SetNotificationText", &Hud::SetNotificationText);
    d.Operation("SetStealthSlider", &Hud::SetStealthSlider);
}

void Hud::Update() {
    // With the timer off the clap display stands still too, as it is refreshed only from here.
    if (!timerOn) return;
    const auto now = static_cast<float>(platform::Time::GameTime());
    ElapsedTime = now - startTime;
    // The text is rebuilt at most once per interval; the elapsed time itself every frame.
    if (now - lastUpdate > updateInterval) {
        if (timerLabel) timerLabel->text = NumberFormat::Grouped(ElapsedTime, 2);
        updateClaps();
        lastUpdate = now;
    }
}

void Hud::SetTurtle(bool turtleOn) {
    // Stored before the delegate is raised, so a handler that asks Turtle() already gets the new
    // value.
    turtle_ = turtleOn;
    OnTurtleSet(turtleOn);
}

void Hud::ToggleTurtle() {
    SetTurtle(!turtle_);
}

void Hud::StartTimer() {
    timerOn = true;
    // Starting again counts from zero; time from an earlier run is not carried over.
    startTime = static_cast<float>(platform::Time::GameTime());
    // Set one interval back so that the first refresh need not wait: with 0.1 s and a start at 5,
    // the last update counts as 4.9.
    lastUpdate = startTime - updateInterval;
}

void Hud::StopTimer() {
    // The label is not refreshed here, so it may show a slightly older time than GetElapsedTime
    // returns.
    timerOn = false;
}

void Hud::SetNotificationText(const std::string& t) {
    platform::Log::Write("setting transition text");
    if (!notificationText) return;
    notificationText->text = t;
    StartSequence(fadegraphics());
}

void Hud::SetStealthSlider(float v) {
    if (!stealthSlider) return;
    stealthSlider->SetValue(v);
    // The comparison is strict: a speed of exactly 0.4 keeps the normal tint.
    stealthSlider->SetColorMultiplier(v > kQuietSpeed ? 2.0f : 1.0f);
}

void Hud::updateClaps() {
    if (clapsNum) clapsNum->text = std::to_string(DataManager::GetCachedClaps());
}

Sequence Hud::fadegraphics() {
    // Relies on SetNotificationText having checked notificationText before starting this sequence.
    // Without a FadeGraphics the text is still set but nothing fades.
    FadeGraphics* fade = notificationText->GetComponent<FadeGraphics>();
    if (!fade) co_return;
    fade->FadeIn(1);
    co_await WaitSeconds{3};
    fade->FadeOut(1);
}

}  // namespace Dusklore
