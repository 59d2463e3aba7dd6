#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// World positions and directions are in world units (one unit is one metre); angles are in
// degrees, counter-clockwise positive about the screen's normal.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Lengths of this much or less count as no direction at all.
    static constexpr float kNormalizeEpsilon = 0.00001f;
    // The unit vector in the same direction; the zero vector for a length of
    // kNormalizeEpsilon or less.
    Vector2 Normalized() const;
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    // Rotates counter-clockwise by `degrees`.
    static Vector2 Rotate(Vector2 v, float degrees);
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vector3&) const = default;
};

// Colour channels from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
// A channel in [0, 1] as a byte: clamped, scaled by 255 in float and rounded half away from
// zero, exactly as std::lround(Clamp01(v) * 255) gives it (NaN as 0), without the library
// call that colour conversions of every vertex otherwise pay for.
inline int ChannelByte(float v) {
    const float clamped = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
    // The float product plus a half is exact in double, so truncating it is the rounding.
    return static_cast<int>(static_cast<double>(clamped * 255.0f) + 0.5);
}
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
// The shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
// Angle of a direction in degrees, counter-clockwise from the positive x axis.
float AngleOf(Vector2 direction);
}  // namespace math

}  // namespace platform
