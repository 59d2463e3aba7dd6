/*
 * Animates the walker from the distance its transform covers between frames, not from input or
 * speed. Start records the position, the facing and the resting place of each part; LateUpdate
 * then derives heading, phase and stride, and pose() writes them to the transforms. Each pose is
 * built from the recorded resting places, so offsets do not pile up from frame to frame.
 */
#include "player/PlayerFigure.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Dusklore {

using platform::Vector2;
namespace math = platform::math;

namespace {
// Steps shorter than this are jitter of a body at rest, not walking.
constexpr float kStillDistance = 1e-4f;

// A missing part gets a zero resting place, which is never used because Place skips missing parts.
Vector2 RestOf(const platform::SceneObject* part) {
    return part ? part->GetTransform().LocalPosition() : Vector2{};
}

void Place(platform::SceneObject* part, Vector2 rest, float forward) {
    if (part) part->GetTransform().SetLocalPosition(rest + Vector2{0, forward});
}
}  // namespace

void PlayerFigure::Describe(platform::ClassBuilder<PlayerFigure>& d) {
    d.Field("leftFoot", &PlayerFigure::leftFoot);
    d.Field("rightFoot", &PlayerFigure::rightFoot);
    d.Field("leftHand", &PlayerFigure::leftHand);
    d.Field("rightHand", &PlayerFigure::rightHand);
    d.Field("body", &PlayerFigure::body);
    d.Field("stepLength", &PlayerFigure::stepLength);
    d.Field("footReach", &PlayerFigure::footReach);
    d.Field("handReach", &PlayerFigure::handReach);
    d.Field("sway", &PlayerFigure::sway);
    d.Field("turnSpeed", &PlayerFigure::turnSpeed);
    d.Field("settleTime", &PlayerFigure::settleTime);
}

void PlayerFigure::Start() {
    lastPosition_ = GetTransform().Position();
    heading_ = GetTransform().Rotation();
    restLeftFoot_ = RestOf(leftFoot);
    restRightFoot_ = RestOf(rightFoot);
    restLeftHand_ = RestOf(leftHand);
    restRightHand_ = RestOf(rightHand);
    pose();
}

void PlayerFigure::LateUpdate() {
    const float dt = platform::Time::DeltaTime();
    const Vector2 position = GetTransform().Position();
    const Vector2 moved = position - lastPosition_;
    // Stored even for a tiny move, so slow drift below the threshold never adds up to a step.
    lastPosition_ = position;
    const float distance = moved.Magnitude();
    const bool walking = distance > kStillDistance;
    if (walking) {
        // Negating x makes the angle grow counter-clockwise from up: a move to the left gives 90,
        // one to the right gives -90.
        const float way = std::atan2(-moved.x, moved.y) * math::kRad2Deg;
        // Takes the shorter way round: from heading 170 to way -170 the raw difference is -340,
        // which becomes a turn of 20.
        float turn = std::remainder(way - heading_, 360.0f);
        const float most = turnSpeed * dt;
        if (turnSpeed > 0 && std::fabs(turn) > most) turn = std::copysign(most, turn);
        heading_ = std::remainder(heading_ + turn, 360.0f);
        if (stepLength > 0) {
            // Half a stepLength adds pi. Wrapping at a full cycle keeps the phase small, so it
            // stays precise on a long walk.
            phase_ = std::fmod(phase_ + 2 * math::kPi * distance / stepLength, 2 * math::kPi);
        }
    }
    const float target = walking ? 1.0f : 0.0f;
    const float rate = settleTime > 0 ? dt / settleTime : 1.0f;
    // Moves in a straight line and stops at the target: with settleTime 0.15, a frame of 0.03
    // seconds changes the stride by 0.2.
    stride_ =
        stride_ < target ? std::min(target, stride_ + rate) : std::max(target, stride_ - rate);
    pose();
}

void PlayerFigure::pose() {
    // The body under the figure turns with physics (it faces up whenever it stands still); the
    // figure keeps its own facing in the world.
    GetTransform().SetRotation(heading_);
    // The stride scales the swing, so parts glide back to rest from whatever phase the walk
    // stopped in.
    const float step = std::sin(phase_) * stride_;
    Place(leftFoot, restLeftFoot_, footReach * step);
    Place(rightFoot, restRightFoot_, -footReach * step);
    // Each hand swings with the opposite foot.
    Place(leftHand, restLeftHand_, -handReach * step);
    Place(rightHand, restRightHand_, handReach * step);
    if (body) body->GetTransform().SetLocalRotation(sway * step);
}

}  // namespace Dusklore
