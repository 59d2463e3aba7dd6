/*
 * Writes a run's input to a text file that the input script can parse again. Events passed to Add
 * wait in memory until Frame writes a frame line and then one line per waiting event, all stamped
 * with that frame's time. Open is the only way to get an instance, and it hands over an already
 * open file that the destructor closes, so the file pointer is valid for the recorder's whole
 * life.
 */
#include "platform/input/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

Result<std::unique_ptr<InputRecorder>> InputRecorder::Open(const std::string& path) {
    // Mode "w" empties a file that already exists at this path, so each recording starts fresh.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        return Result<std::unique_ptr<InputRecorder>>::Failure("cannot write the recording " +
                                                               path + ": " + std::strerror(errno));
    }
    std::fputs("# A recorded run: replay it with --input FILE (and the same --seed and --scene).\n",
               file);
    return std::unique_ptr<InputRecorder>(new InputRecorder(file));
}

InputRecorder::~InputRecorder() {
    std::fclose(file_);
}

void InputRecorder::Add(const InputEvent& event) {
    waiting_.push_back(event);
}

namespace {
// Shortest text that reads back as the same float or double.
std::string Exact(double v) {
    char text[40];
    // Seventeen significant digits tell any two doubles apart: 0.1 is written as
    // 0.10000000000000001 and reads back unchanged.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}
std::string Exact(float v) {
    char text[40];
    // Nine digits do the same for a float: 0.1f becomes 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}
}  // namespace

std::string InputRecorder::Line(double time, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    const std::string at = Exact(time) + " ";
    const std::string xy = Exact(e.x) + " " + Exact(e.y);
    switch (e.kind) {
        case Kind::KeyDown:
            return at + "key down " + e.key;
        case Kind::KeyUp:
            return at + "key up " + e.key;
        case Kind::TouchDown:
            return at + "touch down " + xy;
        case Kind::TouchMove:
            return at + "touch move " + xy;
        case Kind::TouchUp:
            return at + "touch up " + xy;
        case Kind::MouseDown:
            return at + "mouse down " + xy;
        case Kind::MouseMove:
            return at + "mouse move " + xy;
        case Kind::MouseUp:
            return at + "mouse up " + xy;
        case Kind::Gravity:
            return at + "gravity " + xy;
        case Kind::Screen:
            return at + "screen " + xy;
        case Kind::Stick:
            return at + "stick " + xy;
        case Kind::Focus:
            return at + (e.x == 0 ? "focus lost" : "focus gained");
    }
    return at + "# unknown event";
}

void InputRecorder::Frame(double realTime, float step) {
    std::fprintf(file_, "%s frame %s\n", Exact(realTime).c_str(), Exact(step).c_str());
    // The frame's time is used here, not the event's own, which keeps the file's times in order.
    for (const InputEvent& e : waiting_) std::fprintf(file_, "%s\n", Line(realTime, e).c_str());
    waiting_.clear();
    std::fflush(file_);
}

}  // namespace platform
