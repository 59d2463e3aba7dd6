/*
 * Registers a geometry callback while enabled; it reads position, scale and rotation anew on each
 * call, so the box follows its object, and it captures this, so OnDisable has to remove it before
 * the component goes away.
 */
#include "demo/DemoWall.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderSources.h"

namespace testkit {

using namespace platform;

void DemoWall::Describe(ClassBuilder<DemoWall>& d) {
    d.Field("size", &DemoWall::size);
    d.Field("color", &DemoWall::color);
}

void DemoWall::OnEnable() {
    provider_ = RenderSources::AddGeometryProvider([this](std::vector<WorldShape>& out) {
        const Transform& t = GetTransform();
        const Vector2 scale = t.LossyScale();
        out.push_back(WorldShape::Box(t.Position(), {size.x * scale.x, size.y * scale.y},
                                      t.Rotation(), color));
    });
}

void DemoWall::OnDisable() {
    RenderSources::Remove(provider_);
    provider_ = 0;
}

}  // namespace testkit
