#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace testkit {

// Demo: sets `trigger` on `animator` `delay` seconds of game time after the component starts.
class DemoTrigger : public platform::Component {
  public:
    platform::Animator* animator = nullptr;
    std::string trigger;
    float delay = 0;

    static void Describe(platform::ClassBuilder<DemoTrigger>& d);
    void Start() override;

  private:
    platform::Sequence fire();
};

}  // namespace testkit
