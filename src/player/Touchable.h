#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Dusklore {

// Base of every touch target. Each frame it reads the first finger on the screen (the left
// mouse button where there is no touch screen) and turns what it does into the hooks below;
// every touch target in the scene sees every touch and decides for itself whether the touch
// concerns it. Positions are screen pixels from the bottom-left corner.
class Touchable : public platform::Component {
  public:
    static void Describe(platform::ClassBuilder<Touchable>& d);

    // Subclasses that extend these call the base.
    void Start() override;
    void Update() override;

  protected:
    virtual void touchMoved(platform::Vector2 pos);
    virtual void touchBegan(platform::Vector2 pos);
    // Calls touched() when the touch ends on the object's own 2D collider.
    virtual void touchEnded(platform::Vector2 pos);
    virtual void touched();

    // Whether the object has a 2D collider that holds the world point under `pos`, as the
    // main camera sees it. False without a collider or without a main camera.
    bool onOwnCollider(platform::Vector2 pos) const;
};

}  // namespace Dusklore
