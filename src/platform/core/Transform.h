#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class SceneObject;

// Where a scene object is: local values relative to the parent, world values derived from
// the chain of parents. Rotation is the z angle in degrees, counter-clockwise; scale is per
// axis and rotation is applied after scale, as for a 2D sprite.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    Vector2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p) { localPosition_ = p; }
    // Local z Euler angle in degrees.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 LocalEulerAngles() const { return {0, 0, localRotation_}; }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = e.z; }
    Vector2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector2 s) { localScale_ = s; }

    Vector2 Position() const;
    void SetPosition(Vector2 worldPosition);
    // World z angle in degrees.
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector2 LossyScale() const;
    // The object's local x axis in world space (unit length).
    Vector2 Right() const;
    Vector2 Up() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    Transform* Parent() const { return parent_; }
    // Keeps the world position and rotation when `keepWorld` is true.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const { return children_.at(index); }
    bool IsChildOf(const Transform& ancestor) const;

  private:
    SceneObject& owner_;
    Vector2 localPosition_{};
    float localRotation_ = 0;
    Vector2 localScale_{1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace platform
