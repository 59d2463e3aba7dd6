#include "platform/camera/FollowCamera.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/DrawRanges.h"

namespace platform {

namespace {

// A smoothTime of 0 would divide by zero; this is as good as a hard snap.
constexpr float kMinSmoothTime = 1e-4f;

// One step of a critically damped spring pulling `current` to `target`, with the exponential
// decay approximated by a polynomial that is accurate well past a frame, so long and short
// frames follow the same curve. Never steps past the target.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float deltaTime) {
    const float omega = 2.0f / std::max(kMinSmoothTime, smoothTime);
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = current - target;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 next = target + (change + temp) * decay;
    // Arriving from one side and ending on the other: stop at the target instead.
    if (Vector2::Dot(target - current, next - target) > 0) {
        next = target;
        velocity = {};
    }
    return next;
}

}  // namespace

void FollowCamera::Describe(ClassBuilder<FollowCamera>& d) {
    d.Field("target", &FollowCamera::target);
    d.Field("smoothTime", &FollowCamera::smoothTime, DrawRanges::Seconds());
    d.Field("offset", &FollowCamera::offset, DrawRanges::WorldOffset());
}

Vector2 FollowCamera::goal() const {
    return target->GetTransform().Position() + offset;
}

void FollowCamera::Start() {
    velocity = {};
    // A stage opens on the player rather than with a sweep across the level.
    if (target) GetTransform().SetPosition(goal());
}

void FollowCamera::LateUpdate() {
    if (!target) return;
    const float dt = Time::DeltaTime();
    // Paused: the spring holds its state for when time runs again.
    if (dt <= 0) return;
    Transform& t = GetTransform();
    t.SetPosition(SmoothDamp(t.Position(), goal(), velocity, smoothTime, dt));
}

}  // namespace platform
