/*
 * Implements the vector, colour and angle helpers that need more than a one-line formula.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace platform {

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    if (m <= kNormalizeEpsilon) return {};
    return *this / m;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = math::Clamp01(t);
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 d = target - current;
    const float m = d.Magnitude();
    // Returning the target within reach prevents overshoot. The zero test matters for a negative
    // `maxDistance`, where equal points would otherwise divide by zero.
    if (m <= maxDistance || m == 0) return target;
    return current + d / m * maxDistance;
}

Vector2 Vector2::Rotate(Vector2 v, float degrees) {
    const float r = degrees * math::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace math {

float Clamp(float v, float lo, float hi) {
    // With the bounds reversed the upper one wins, since it is applied last.
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference, leaving a value between -360 and 360 that one turn
    // brings into range. From 350 to 10: -340, then +360 gives 20. Exactly -180 becomes 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float AngleOf(Vector2 direction) {
    return std::atan2(direction.y, direction.x) * kRad2Deg;
}

}  // namespace math
}  // namespace platform
