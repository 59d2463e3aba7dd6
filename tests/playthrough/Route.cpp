#include "Route.h"

#include <cmath>
#include <sstream>

#include "platform/storage/Files.h"
#include "player/StickControl.h"

namespace testkit {

namespace {

bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stod(word, &used);
    } catch (...) {
        return false;
    }
    return used == word.size() && std::isfinite(out);
}

bool ParsePoint(const std::vector<std::string>& w, platform::Vector2& out) {
    double x = 0;
    double y = 0;
    if (!ParseNumber(w[1], x) || !ParseNumber(w[2], y)) return false;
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
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& expected) {
        return platform::Result<Route>::Failure(file + ": line " + std::to_string(number) +
                                                ": expected " + expected);
    };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        RouteStep step;
        step.line = number;
        for (const std::string& word : w) step.text += (step.text.empty() ? "" : " ") + word;
        const std::string& verb = w[0];
        if (verb == "walk") {
            if ((w.size() != 3 && w.size() != 4) || !ParsePoint(w, step.point))
                return fail("\"walk X Y [SPEED]\"");
            if (w.size() == 4) {
                double speed = 0;
                // A stick inside its dead zone steers nothing: such a walk could never arrive.
                if (!ParseNumber(w[3], speed) || speed <= Dusklore::StickControl::DEAD_ZONE ||
                    speed > 1)
                    return fail("a SPEED above the stick's dead zone and at most 1, got \"" + w[3] +
                                "\"");
                step.speed = static_cast<float>(speed);
            }
            step.kind = RouteStep::Kind::Walk;
        } else if (verb == "tap") {
            if (w.size() != 3 || !ParsePoint(w, step.point)) return fail("\"tap X Y\"");
            step.kind = RouteStep::Kind::Tap;
        } else if (verb == "clap" || verb == "wait") {
            if (w.size() != 2 || !ParseNumber(w[1], step.seconds) || step.seconds <= 0)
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
