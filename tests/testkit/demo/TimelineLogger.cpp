/*
 * Runs one sequence from Start that waits for each listed time in turn and logs the text, game
 * time and frame number.
 */
#include "demo/TimelineLogger.h"

#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace testkit {

using namespace platform;

void TimelineLogger::Describe(ClassBuilder<TimelineLogger>& d) {
    d.Field("times", &TimelineLogger::times);
    d.Field("text", &TimelineLogger::text);
}

void TimelineLogger::Start() {
    StartSequence(run());
}

Sequence TimelineLogger::run() {
    double previous = 0;
    for (float t : times) {
        // Entries count from the start, so 1, 2.5 and 4 become waits of 1, 1.5 and 1.5; they need
        // to ascend.
        co_await WaitSeconds{t - previous};
        previous = t;
        char line[96];
        std::snprintf(line, sizeof line, "%s at %.2f (frame %lld)", text.c_str(), Time::GameTime(),
                      static_cast<long long>(Time::FrameCount()));
        Log::Write(line);
    }
}

}  // namespace testkit
