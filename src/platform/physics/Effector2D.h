#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace platform {

class Rigidbody2D;
class Collider2D;

template <typename E>
struct EnumNames;

// Where an effector's force acts on a body inside it: at the collider's centre (so it can
// turn the body) or at the body's centre of mass.
enum class EffectorForceTarget2D { Collider, Rigidbody };

template <>
struct EnumNames<EffectorForceTarget2D> {
    static constexpr std::pair<const char*, EffectorForceTarget2D> kNames[] = {
        {"Collider", EffectorForceTarget2D::Collider},
        {"Rigidbody", EffectorForceTarget2D::Rigidbody}};
};

// Base of the effectors: a force on the dynamic bodies whose colliders are inside one of the
// trigger colliders of the effector's own object, after each physics step while the effector
// is enabled. Only colliders whose object's layer is in `colliderMask` are affected.
class Effector2D : public Component {
  public:
    LayerMask colliderMask = LayerMask::Everything();
    EffectorForceTarget2D forceTarget = EffectorForceTarget2D::Collider;
    // Extra linear and angular damping, per second, on bodies inside.
    float drag = 0;
    float angularDrag = 0;

    static void Describe(ClassBuilder<Effector2D>& d);

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: acts on one collider inside, for one step of `seconds`.
    void Affect(Collider2D& trigger, Collider2D& inside, float seconds);

  protected:
    // The force on a collider inside, whose force point is `at`.
    virtual Vector2 ForceOn(Collider2D& trigger, Vector2 at) const = 0;

  private:
    bool registered_ = false;
};

}  // namespace platform
