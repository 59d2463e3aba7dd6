#pragma once

#include "platform/core/Component.h"

namespace Dusklore {

// Rolls its object's interface rectangle upward at `speed` canvas units per second of game
// time, from where the scene put it, until it has risen `distance` units.
class CreditsRoll : public platform::Component {
  public:
    float speed = 60;
    float distance = 2400;

    static void Describe(platform::ClassBuilder<CreditsRoll>& d);

    void Update() override;

    float Risen() const { return risen_; }

  private:
    float risen_ = 0;
};

}  // namespace Dusklore
