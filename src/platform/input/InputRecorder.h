#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/input/InputEvent.h"

namespace platform {

// Writes everything a run's input module received, frame by frame, as an input script that
// `--input` plays back to the same run: each frame's real time step ("T frame DT") followed by
// the events that frame took, stamped with the frame's time so that playback hands each one
// to the same frame. Presses the game itself places (Input::PressPointerAt) are not written:
// the game makes them again. The file is flushed every frame, so a run that ends badly still
// leaves all of it.
class InputRecorder {
  public:
    static Result<std::unique_ptr<InputRecorder>> Open(const std::string& path);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    // An event that arrived for the next frame.
    void Add(const InputEvent& event);
    // The start of a frame at real run time `realTime` (the frame's time step included) that
    // took `step` seconds; writes it with the events that arrived before it.
    void Frame(double realTime, float step);

    // The text of one event line, as the input script reads it.
    static std::string Line(double time, const InputEvent& event);

  private:
    explicit InputRecorder(std::FILE* file) : file_(file) {}
    std::FILE* file_;
    std::vector<InputEvent> waiting_;
};

}  // namespace platform
