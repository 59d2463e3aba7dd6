#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Dusklore {

// Follows the first touch and forwards its moves and its end to the scene objects listed in
// `touchables`, through their ITouchable component. Screen positions in pixels from the
// bottom-left corner.
class TouchManager : public platform::Component {
  public:
    // Where the first touch was in the last frame in which it began or moved.
    platform::Vector2 startPos;
    // Required entries; an object without an ITouchable component is passed over.
    std::vector<platform::SceneObject*> touchables;

    static void Describe(platform::ClassBuilder<TouchManager>& d);

    void Update() override;

  private:
    // `dir` points from the current position back to the previous one.
    void moved(platform::Vector2 dir);
    // Only objects whose own 2D collider holds `pos` are touched.
    void touched(platform::Vector2 pos);
};

}  // namespace Dusklore
