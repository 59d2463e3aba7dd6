#pragma once

#include <optional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace platform {

template <typename E>
struct EnumNames;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next physics step. Impulse: a change of momentum at once.
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<const char*, RigidbodyType2D> kNames[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};
template <>
struct EnumNames<ForceMode2D> {
    static constexpr std::pair<const char*, ForceMode2D> kNames[] = {
        {"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}};
};

// A 2D rigid body in a top-down world without gravity. Units: metres, kilograms, seconds;
// angles in degrees counter-clockwise; torque in newton metres. The physics step reads the
// object's transform before it (a moved transform teleports the body) and writes the body's
// position and angle back after it. Without colliders a body turns like a disc of radius 0.5.
// Fields changed directly apply from the next physics step; the setters apply at once.
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    static void Describe(ClassBuilder<Rigidbody2D>& d);

    Vector2 Position() const;
    float Rotation() const;
    Vector2 Velocity() const;
    void SetVelocity(Vector2 unitsPerSecond);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Moves the body to `position` during the next physics step, meeting what is in the way;
    // its velocity afterwards is what it was before. A later call in the same step wins.
    void MovePosition(Vector2 position);
    // Turns the body the shorter way to `degrees` during the next physics step.
    void MoveRotation(float degrees);
    // Turns the body to `degrees` during the next physics step through the whole difference
    // from its present angle, not the shorter way: from 0, -270 is three quarters clockwise,
    // and a hinge on the body sees all of it. A later call in the same step wins.
    void TurnTo(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void SetBodyType(RigidbodyType2D type);

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the Box2D body, none until the first physics step after enabling.
    b2Body* Handle() const { return body_; }

  private:
    friend class PhysicsWorld;
    friend class ColliderBuilder;
    void ApplySettings();
    // Applies fields changed since the last step.
    void ApplyChangedSettings();
    void ApplyMass();

    b2Body* body_ = nullptr;
    bool registered_ = false;
    std::optional<Vector2> moveTarget_;
    std::optional<float> rotationTarget_;
    // The target is reached through the whole difference (TurnTo), not the shorter way.
    bool rotationWhole_ = false;
    // Where the step last put the object, to see a transform moved by other code.
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    bool restoreVelocity_ = false;
    Vector2 savedDamping_;
    // The settings Box2D has, to see fields changed since.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    float appliedMass_ = 1;
    float appliedLinearDrag_ = 0;
    float appliedAngularDrag_ = 0;
    bool appliedFreeze_ = false;
    Vector2 writtenPosition_;
    float writtenRotation_ = 0;
};

}  // namespace platform
