#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace testkit {

// Demo: a box of level geometry where its object is (`size` in world units, scaled and turned
// with the object), handed to the renderer as a geometry provider while it is enabled.
class DemoWall : public platform::Component {
  public:
    platform::Vector2 size{1, 1};
    platform::Color color{0.8f, 0.8f, 0.85f, 1};

    static void Describe(platform::ClassBuilder<DemoWall>& d);
    void OnEnable() override;
    void OnDisable() override;

  private:
    int provider_ = 0;
};

}  // namespace testkit
