/*
 * Keeps one shared set of clocks that the engine advances and game code reads. BeginFrame moves
 * them once per frame. Between BeginPhysicsStep and EndPhysicsStep, GameTime and DeltaTime answer
 * for the step instead, while the real-time readings stay those of the frame.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Services.h"

namespace platform {
namespace {

struct TimeState {
    double gameTime = 0;
    double realTime = 0;
    float frameSeconds = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
    double stepTime = 0;
};

TimeState& State() {
    return Services::Get<TimeState>();
}

}  // namespace

double Time::GameTime() {
    return State().inPhysicsStep ? State().stepTime : State().gameTime;
}

float Time::DeltaTime() {
    return State().inPhysicsStep ? kFixedDeltaTime : State().deltaTime;
}

float Time::FrameSeconds() {
    return State().frameSeconds;
}

float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::RealTime() {
    return State().realTime;
}
float Time::TimeScale() {
    return State().timeScale;
}
// Takes effect at the next BeginFrame, because the current frame's deltaTime is already computed.
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InPhysicsStep() {
    return State().inPhysicsStep;
}

void Time::BeginFrame(float realSeconds) {
    TimeState& s = State();
    // Given 0.4 s at scale 0.5, the frame counts as 0.25 s unscaled and 0.125 s of game time,
    // while realTime still moves by the full 0.4.
    const float clamped = std::clamp(realSeconds, 0.0f, kMaximumDeltaTime);
    s.unscaledDeltaTime = clamped;
    s.realTime += realSeconds;
    s.frameSeconds = realSeconds;
    s.deltaTime = clamped * s.timeScale;
    s.gameTime += s.deltaTime;
    ++s.frameCount;
}

void Time::BeginPhysicsStep(double stepTime) {
    State().inPhysicsStep = true;
    State().stepTime = stepTime;
}

void Time::EndPhysicsStep() {
    State().inPhysicsStep = false;
}

}  // namespace platform
