#pragma once

#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/input/InputEvent.h"

namespace platform {

// A replayable input script: one event per line, "TIME VERB ARGS", TIME in seconds of real
// run time from the start, '#' starts a comment. Verbs:
//   key down K | key up K          K: W A S D LeftShift 1 2 3 4 Escape Space Left Right
//                                  LeftShoulder RightShoulder
//   touch down|move|up X Y         mouse down|move|up X Y
//   gravity X Y                    screen W H
//   stick X Y                      focus lost|gained
//   frame DT                       a recorded frame's real time step (see InputRecorder); a
//                                  script with them is played frame by frame at those steps
// Events must be in time order.
class InputScript {
  public:
    static Result<InputScript> Load(const std::string& path);
    static Result<InputScript> Parse(const std::string& text, const std::string& file);
    // A script of events made by the program (in time order), with no recorded frames.
    static InputScript FromEvents(std::vector<InputEvent> events);

    const std::vector<InputEvent>& Events() const { return events_; }
    // The recorded frames' time steps, in order; empty for a written script.
    const std::vector<float>& FrameTimes() const { return frameTimes_; }

    // Hands every event due by `realTime` that has not been handed yet to `sink`.
    void DeliverDue(double realTime, InputSink& sink);
    bool Finished() const { return next_ >= events_.size(); }

  private:
    std::vector<InputEvent> events_;
    std::vector<float> frameTimes_;
    std::size_t next_ = 0;
};

}  // namespace platform
