/*
 * Turns the text of a route script into a list of typed steps. Load reads the file and hands its
 * text to Parse, which takes the lines one at a time, picks the kind of step by the first word and
 * checks the arguments which that kind needs. The first bad line ends the parse with an error, so
 * a caller gets a complete route or none.
 */
#include "Route.h"

#include "platform/input/ScriptLines.h"
#include "platform/storage/Files.h"
#include "player/StickControl.h"

namespace testkit {

namespace {

// Reads w[1] and w[2] without looking at the size, so the callers test the word count first. out
// is written only when both numbers parse.
bool ParsePoint(const std::vector<std::string>& w, platform::Vector2& out) {
    double x = 0;
    double y = 0;
    if (!platform::ScriptLines::ParseNumber(w[1], x) ||
        !platform::ScriptLines::ParseNumber(w[2], y))
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

}  // namespace

platform::Result<Route> Route::Load(const std::string& path) {
    auto text = platform::Files::ReadAllText(path);
    if (!text) return platform::Result<Route>::Failure(text.Error());
    return Parse(*text, path);
}

platform::Result<Route> Route::Parse(const std::string& text, const std::string& file) {
    Route route;
    route.file_ = file;
    platform::ScriptLines lines(text, file);
    // The error takes its place from the reader, so it has to be built while the bad line is still
    // the current one.
    auto fail = [&](const std::string& expected) {
        return platform::Result<Route>::Failure(lines.Expected(expected));
    };
    std::vector<std::string> w;
    while (lines.Next(w)) {
        RouteStep step;
        step.line = lines.Number();
        // Joining the words again drops comments and extra blanks: "walk -3 4.25 0.4   # slowly"
        // is kept as "walk -3 4.25 0.4" for failure messages.
        for (const std::string& word : w) step.text += (step.text.empty() ? "" : " ") + word;
        const std::string& verb = w[0];
        if (verb == "walk") {
            if ((w.size() != 3 && w.size() != 4) || !ParsePoint(w, step.point))
                return fail("\"walk X Y [SPEED]\"");
            if (w.size() == 4) {
                double speed = 0;
                // A stick inside its dead zone steers nothing: such a walk could never arrive.
                if (!platform::ScriptLines::ParseNumber(w[3], speed) ||
                    speed <= Dusklore::StickControl::DEAD_ZONE || speed > 1)
                    return fail("a SPEED above the stick's dead zone and at most 1, got \"" + w[3] +
                                "\"");
                step.speed = static_cast<float>(speed);
            }
            step.kind = RouteStep::Kind::Walk;
        } else if (verb == "tap") {
            if (w.size() != 3 || !ParsePoint(w, step.point)) return fail("\"tap X Y\"");
            step.kind = RouteStep::Kind::Tap;
        } else if (verb == "clap" || verb == "wait") {
            // ParseNumber fills step.seconds before the range test reads it, so the order of these
            // conditions matters.
            if (w.size() != 2 || !platform::ScriptLines::ParseNumber(w[1], step.seconds) ||
                step.seconds <= 0)
                return fail("\"" + verb + " SECONDS\" with more than 0 seconds");
            step.kind = verb == "clap" ? RouteStep::Kind::Clap : RouteStep::Kind::Wait;
        } else if (verb == "stealth") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
                return fail("\"stealth on\" or \"stealth off\"");
            step.kind = RouteStep::Kind::Stealth;
            step.on = w[1] == "on";
        } else {
            return fail("a step of walk, clap, tap, wait, stealth, got \"" + verb + "\"");
        }
        route.steps_.push_back(std::move(step));
    }
    return route;
}

}  // namespace testkit
