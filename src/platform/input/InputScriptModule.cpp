/*
 * ReadInput passes this module to the script as the sink, so due events return through Deliver,
 * which applies a screen size before the sinks see its event.
 */
#include "platform/input/InputScriptModule.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace platform {

void InputScriptModule::ReadInput() {
    script_.DeliverDue(Time::RealTime(), *this);
}

void InputScriptModule::Deliver(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::Screen) {
        Screen::SetSize(static_cast<int>(std::lround(event.x)),
                        static_cast<int>(std::lround(event.y)));
    }
    for (InputSink* sink : sinks_) sink->Deliver(event);
}

}  // namespace platform
