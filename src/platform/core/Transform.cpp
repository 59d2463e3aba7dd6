/*
 * Converts between an object's local values and world space by walking the chain of parents on
 * each call. World values are not cached, so moving a parent moves its descendants without any
 * update pass. Setters for world values store the local value that yields them under the present
 * parent. SetParent keeps parent_ and the parent's children_ list in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace platform {

// Scale, then rotation, then offset: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes
// (2, 0), (0, 2), then (5, 2) in the parent.
Vector2 Transform::TransformPoint(Vector2 local) const {
    const Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vector2 inParent = Vector2::Rotate(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis scaled to 0 has no
// inverse and yields 0 instead of a division by zero.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Vector2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector2 unrotated = Vector2::Rotate(inParent - localPosition_, -localRotation_);
    const float sx = localScale_.x == 0 ? 0 : unrotated.x / localScale_.x;
    const float sy = localScale_.y == 0 ? 0 : unrotated.y / localScale_.y;
    return {sx, sy};
}

Vector2 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector2 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vector2 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    const Vector2 p = parent_->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vector2 Transform::Right() const {
    return Vector2::Rotate({1, 0}, Rotation());
}
Vector2 Transform::Up() const {
    return Vector2::Rotate({0, 1}, Rotation());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refusing a descendant as parent keeps the chain free of loops, which the recursive walks
    // need to end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the link changes, since both depend on the old parent; scale is not preserved.
    const Vector2 worldPosition = Position();
    const float worldRotation = Rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.HierarchyChanged();
    owner_.RefreshActiveInHierarchy();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace platform
