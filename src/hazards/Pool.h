#pragma once

#include "platform/core/Component.h"

namespace platform {
class Collider2D;
}

namespace Dusklore {

// Water. While the player is inside it walks slowly and every step splashes; creatures wade
// through unchanged. It re-asserts the water state every physics step, so leaving one of two
// overlapping pools leaves the player wet while it is still in the other.
class Pool : public platform::Component {
  public:
    static void Describe(platform::ClassBuilder<Pool>& d);

    void Start() override;
    void Update() override {}
    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnTriggerStay(platform::Collider2D& other) override;
    void OnTriggerExit(platform::Collider2D& other) override;

  private:
    static void setWater(platform::Collider2D& other, bool wet);

    platform::Collider2D* poolCollider = nullptr;
};

}  // namespace Dusklore
