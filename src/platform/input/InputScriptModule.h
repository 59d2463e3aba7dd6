#pragma once

#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/input/InputScript.h"

namespace platform {

// Plays an input script into the frame: at each frame's input slot, the events due by the
// run's real time go to every sink, in order. Screen events also resize the screen.
class InputScriptModule : public EngineModule, private InputSink {
  public:
    explicit InputScriptModule(InputScript script) : script_(std::move(script)) {}
    void AddSink(InputSink& sink) { sinks_.push_back(&sink); }
    void ReadInput() override;
    const InputScript& Script() const { return script_; }

  private:
    void Deliver(const InputEvent& event) override;
    InputScript script_;
    std::vector<InputSink*> sinks_;
};

}  // namespace platform
