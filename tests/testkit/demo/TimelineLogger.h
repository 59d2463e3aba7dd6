#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace testkit {

// Demo: logs "<text> at <game time>" for each entry of `times` from one sequence, to show the
// engine's timing in a headless run.
class TimelineLogger : public platform::Component {
  public:
    std::vector<float> times;
    std::string text = "tick";

    static void Describe(platform::ClassBuilder<TimelineLogger>& d);
    void Start() override;

  private:
    platform::Sequence run();
};

}  // namespace testkit
