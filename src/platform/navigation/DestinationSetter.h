#pragma once

#include "platform/core/Component.h"

namespace platform {

class PathAgent;

// While it holds a target object, copies that object's position into the destination of the
// path agent on its own object every frame.
class DestinationSetter : public Component {
  public:
    SceneObject* target = nullptr;

    static void Describe(ClassBuilder<DestinationSetter>& d);

    void Awake() override;
    void Update() override;

  private:
    PathAgent* agent = nullptr;
};

}  // namespace platform
