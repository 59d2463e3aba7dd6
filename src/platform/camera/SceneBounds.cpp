/*
 * Finds the upright box round a scene by feeding world-space points of its enabled colliders and
 * sprite renderers into one growing box. Circles add the corners of the square round them, other
 * shapes their own points.
 */
#include "platform/camera/SceneBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldShape.h"

namespace platform {
namespace {
// Stays empty until the first point, so a scene with nothing in it gives no box rather than one at
// the origin.
class Growing {
  public:
    void Add(Vector2 p) {
        if (!box_) {
            box_ = SceneBounds{p, p};
            return;
        }
        box_->min = {std::min(box_->min.x, p.x), std::min(box_->min.y, p.y)};
        box_->max = {std::max(box_->max.x, p.x), std::max(box_->max.y, p.y)};
    }
    // Two opposite corners are enough: centre (3, 1) with radius 2 adds (1, -1) and (5, 3).
    void AddDisc(Vector2 centre, float radius) {
        Add(centre - Vector2{radius, radius});
        Add(centre + Vector2{radius, radius});
    }
    const std::optional<SceneBounds>& Box() const { return box_; }

  private:
    std::optional<SceneBounds> box_;
};

void AddCollider(const Collider2D& collider, Growing& box) {
    std::vector<ColliderShape> shapes;
    collider.Shapes(shapes);
    const Transform& t = collider.GetTransform();
    const Vector2 scale = t.LossyScale();
    for (const ColliderShape& s : shapes) {
        if (s.kind != ColliderShape::Kind::Circle) {
            for (Vector2 p : s.points) box.Add(t.TransformPoint(p));
        } else if (!s.points.empty()) {
            // A circle follows the larger axis of its object's scale, as the physics has it.
            box.AddDisc(t.TransformPoint(s.points.front()),
                        s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
        }
    }
}

void AddSprite(const SpriteRenderer& sprite, Growing& box) {
    const Transform& t = sprite.GetTransform();
    const Vector2 scale = t.LossyScale();
    // A mirrored object has a negative scale, which must not give a negative size.
    const Vector2 size{std::fabs(sprite.size.x * scale.x), std::fabs(sprite.size.y * scale.y)};
    // Turning a circle changes nothing, so rotation is left out. Size 2 by 1 under scale (1, -3)
    // becomes 2 by 3, and the larger side gives radius 1.5.
    if (sprite.sprite.empty() && sprite.shape == SpriteRenderer::Shape::Circle) {
        box.AddDisc(t.Position(), std::max(size.x, size.y) * 0.5f);
        return;
    }
    for (Vector2 p : WorldShape::Box(t.Position(), size, t.Rotation(), sprite.color).points)
        box.Add(p);
}
}  // namespace

std::optional<SceneBounds> SceneBounds::Of(const Scene& scene) {
    Growing box;
    for (const Collider2D* c : scene.FindComponents<Collider2D>()) {
        if (c->Enabled()) AddCollider(*c, box);
    }
    for (const SpriteRenderer* s : scene.FindComponents<SpriteRenderer>()) {
        if (s->Enabled()) AddSprite(*s, box);
    }
    return box.Box();
}

}  // namespace platform
