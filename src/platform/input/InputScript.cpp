/*
 * Parses a text script into a time-ordered list of events and a separate list of frame steps, then
 * plays the events out through a cursor. Load reads a file and leaves the work to Parse, which
 * stops at the first bad line and returns an error naming it. FromEvents skips parsing and its
 * checks, so its caller must supply the order that DeliverDue relies on.
 */
#include "platform/input/InputScript.h"

#include <set>

#include "platform/input/ScriptLines.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// Built once, on the first call, from the shared key name table; later calls return the same set.
const std::set<std::string>& Keys() {
    static const std::set<std::string> keys(std::begin(kKeyNames), std::end(kKeyNames));
    return keys;
}

// Large enough for any display; beyond it an off-screen picture could not be made.
constexpr double kMaxScreenSide = 16384;

}  // namespace

Result<InputScript> InputScript::Load(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) return Result<InputScript>::Failure(text.Error());
    return Parse(*text, path);
}

InputScript InputScript::FromEvents(std::vector<InputEvent> events) {
    InputScript script;
    script.events_ = std::move(events);
    return script;
}

Result<InputScript> InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    ScriptLines lines(text, file);
    // Time of the latest line accepted so far, frame lines included.
    double last = 0;
    auto fail = [&](const std::string& expected) {
        return Result<InputScript>::Failure(lines.Expected(expected));
    };
    std::vector<std::string> w;
    while (lines.Next(w)) {
        InputEvent e;
        // Next only returns lines with at least one word, so w[0] exists here; w[1] needs the size
        // check further down.
        if (!ScriptLines::ParseNumber(w[0], e.time) || e.time < 0)
            return fail("a time in seconds, got \"" + w[0] + "\"");
        // Equal times pass, which recordings depend on: a frame line and the events of that frame
        // all carry the same time.
        if (e.time < last)
            return fail("times in order (" + w[0] + " comes before an earlier event)");
        last = e.time;
        if (w.size() < 2) return fail("a verb after the time");
        const std::string& verb = w[1];
        if (verb == "key") {
            if (w.size() != 4 || (w[2] != "down" && w[2] != "up"))
                return fail("\"key down K\" or \"key up K\"");
            if (!Keys().count(w[3]))
                return fail(
                    "a key of W A S D LeftShift 1 2 3 4 Escape Space Left Right LeftShoulder "
                    "RightShoulder, "
                    "got \"" +
                    w[3] + "\"");
            e.kind = w[2] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.key = w[3];
        } else if (verb == "frame") {
            double step = 0;
            if (w.size() != 3 || !ScriptLines::ParseNumber(w[2], step) || step < 0)
                return fail("\"frame DT\" with a time step of 0 or more seconds");
            script.frameTimes_.push_back(static_cast<float>(step));
            // A frame line is not an input event, so it must not reach the push at the end of the
            // loop; only its step is kept.
            continue;
        } else if (verb == "focus") {
            if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained"))
                return fail("\"focus lost\" or \"focus gained\"");
            e.kind = InputEvent::Kind::Focus;
            // Focus has no field of its own: x carries it, 1 for gained and 0 for lost, as
            // InputRecorder::Line reads it.
            e.x = w[2] == "gained" ? 1.0f : 0.0f;
        } else if (verb == "touch" || verb == "mouse" || verb == "gravity" || verb == "screen" ||
                   verb == "stick") {
            const bool pointer = verb == "touch" || verb == "mouse";
            // Index of the first number. "touch down 10 20" has its numbers at 3 and 4 and so
            // needs five words, while "gravity 0 -1" has them at 2 and 3 and needs four.
            const std::size_t argsAt = pointer ? 3 : 2;
            const std::string shape =
                pointer ? "\"" + verb + " down|move|up X Y\"" : "\"" + verb + " X Y\"";
            if (w.size() != argsAt + 2) return fail(shape);
            double x = 0;
            double y = 0;
            if (!ScriptLines::ParseNumber(w[argsAt], x) ||
                !ScriptLines::ParseNumber(w[argsAt + 1], y))
                return fail("two numbers in " + shape);
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
            if (pointer) {
                const std::string& phase = w[2];
                const bool touch = verb == "touch";
                using K = InputEvent::Kind;
                if (phase == "down")
                    e.kind = touch ? K::TouchDown : K::MouseDown;
                else if (phase == "move")
                    e.kind = touch ? K::TouchMove : K::MouseMove;
                else if (phase == "up")
                    e.kind = touch ? K::TouchUp : K::MouseUp;
                else
                    return fail(shape);
            } else if (verb == "gravity") {
                e.kind = InputEvent::Kind::Gravity;
            } else if (verb == "stick") {
                e.kind = InputEvent::Kind::Stick;
            } else {
                // The lower bound keeps a scripted resize from producing an empty screen.
                if (x < 1 || y < 1) return fail("a screen size of at least 1 x 1 pixels");
                if (x > kMaxScreenSide || y > kMaxScreenSide)
                    return fail("a screen size of at most 16384 x 16384 pixels");
                e.kind = InputEvent::Kind::Screen;
            }
        } else {
            return fail(
                "a verb of key, touch, mouse, gravity, stick, screen, focus, frame, got \"" + verb +
                "\"");
        }
        script.events_.push_back(e);
    }
    return script;
}

void InputScript::DeliverDue(double realTime, InputSink& sink) {
    // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, and an event at 1 is still due then. The cursor moves past each event as
    // it is handed over, so none is delivered twice, and the loop can stop at the first later
    // event because the list is sorted.
    while (next_ < events_.size() && events_[next_].time <= realTime + 1e-9) {
        sink.Deliver(events_[next_++]);
    }
}

}  // namespace platform
