#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace Dusklore {

// A layout aid for hand-placed dial arms: when the scene's settings are taken in and
// `execute` is set, the arms are spread evenly round the circle in order, and the labelled
// ones are numbered 1, 2, 3 ... with their labels put at `translate`. It does nothing while
// the game runs.
class SpreadRotation : public platform::Component {
  public:
    std::vector<platform::SceneObject*> arms;
    platform::Vector3 translate;
    bool execute = false;

    static void Describe(platform::ClassBuilder<SpreadRotation>& d);

    void OnValidate() override;

  private:
    void spread();
};

}  // namespace Dusklore
