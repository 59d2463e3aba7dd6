#include "platform/input/Monkey.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

namespace platform {
namespace {

// Draws from one engine by plain arithmetic, so that a seed gives the same run with any
// standard library (the library's distributions may differ between them).
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [lo, hi).
    double Between(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    std::size_t Below(std::size_t n) {
        return static_cast<std::size_t>(Between(0, static_cast<double>(n)));
    }
    bool Chance(double p) { return Between(0, 1) < p; }

  private:
    std::mt19937 engine_;
};

using Kind = InputEvent::Kind;

InputEvent Event(double time, Kind kind, float x = 0, float y = 0, std::string key = {}) {
    InputEvent e;
    e.time = time;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.key = std::move(key);
    return e;
}

// Presses and releases keys one at a time, steering keys far more often than the rest. Escape
// is left to Interruptions, which always presses it twice.
void Keys(Dice& dice, double seconds, std::vector<InputEvent>& out) {
    static const char* const kSteering[] = {"W", "A", "S", "D", "Left", "Right"};
    for (double t = dice.Between(0, 1); t < seconds; t += dice.Between(0.05, 1.5)) {
        std::string key = kSteering[dice.Below(std::size(kSteering))];
        if (!dice.Chance(0.7)) {
            do {
                key = kKeyNames[dice.Below(std::size(kKeyNames))];
            } while (key == "Escape");
        }
        const double held = dice.Chance(0.3) ? dice.Between(0.02, 0.1) : dice.Between(0.1, 2.5);
        out.push_back(Event(t, Kind::KeyDown, 0, 0, key));
        out.push_back(Event(std::min(t + held, seconds), Kind::KeyUp, 0, 0, key));
        t += held;
    }
}

// Taps (a tenth of a second or less), holds and drags, by finger or by mouse.
void Pointer(Dice& dice, double seconds, float width, float height, std::vector<InputEvent>& out) {
    for (double t = dice.Between(0, 2); t < seconds; t += dice.Between(0.1, 3)) {
        const bool mouse = dice.Chance(0.5);
        const Kind down = mouse ? Kind::MouseDown : Kind::TouchDown;
        const Kind move = mouse ? Kind::MouseMove : Kind::TouchMove;
        const Kind up = mouse ? Kind::MouseUp : Kind::TouchUp;
        float x = static_cast<float>(dice.Between(0, width));
        float y = static_cast<float>(dice.Between(0, height));
        out.push_back(Event(t, down, x, y));
        const double held = dice.Chance(0.5) ? dice.Between(0.02, 0.1) : dice.Between(0.1, 4);
        const double end = std::min(t + held, seconds);
        for (double m = t + 0.05; m < end && !dice.Chance(0.2); m += dice.Between(0.02, 0.3)) {
            x = std::clamp(x + static_cast<float>(dice.Between(-80, 80)), 0.0f, width);
            y = std::clamp(y + static_cast<float>(dice.Between(-80, 80)), 0.0f, height);
            out.push_back(Event(m, move, x, y));
        }
        out.push_back(Event(end, up, x, y));
        t = end;
    }
}

// The stick and the tilt drift to new places, and back to rest now and then.
void Sticks(Dice& dice, double seconds, std::vector<InputEvent>& out) {
    for (double t = dice.Between(0, 1); t < seconds; t += dice.Between(0.1, 2)) {
        const bool rest = dice.Chance(0.25);
        const auto axis = [&] { return rest ? 0.0f : static_cast<float>(dice.Between(-1, 1)); };
        if (dice.Chance(0.6)) {
            const float x = axis();
            out.push_back(Event(t, Kind::Stick, x, axis()));
        } else {
            const float x = axis();
            out.push_back(Event(t, Kind::Gravity, x, axis() - (rest ? 1.0f : 0.0f)));
        }
    }
}

void Tap(double t, double seconds, const std::string& key, std::vector<InputEvent>& out) {
    out.push_back(Event(std::min(t, seconds), Kind::KeyDown, 0, 0, key));
    out.push_back(Event(std::min(t + 0.05, seconds), Kind::KeyUp, 0, 0, key));
}

// Now and then the player pauses and resumes (or opens and closes the quit prompt), or the game
// loses its focus (a call, the home button), which pauses it, and gets it back, and the player
// resumes. Each interruption ends where it began, so the run spends most of its time playing.
void Interruptions(Dice& dice, double seconds, std::vector<InputEvent>& out) {
    for (double t = dice.Between(1, 10); t < seconds; t += dice.Between(3, 20)) {
        const double away = dice.Between(0.05, 3);
        if (dice.Chance(0.5)) {
            Tap(t, seconds, "Escape", out);
            Tap(t + away, seconds, "Escape", out);
        } else {
            out.push_back(Event(t, Kind::Focus, 0));
            out.push_back(Event(std::min(t + away, seconds), Kind::Focus, 1));
            Tap(t + away + dice.Between(0.2, 1.5), seconds, "Escape", out);
        }
        t += away + 1.6;
    }
}

}  // namespace

std::vector<InputEvent> Monkey::Events(std::uint32_t seed, double seconds, float width,
                                       float height) {
    Dice dice(seed);
    std::vector<InputEvent> events;
    Keys(dice, seconds, events);
    Pointer(dice, seconds, width, height, events);
    Sticks(dice, seconds, events);
    Interruptions(dice, seconds, events);
    // Each kind keeps its own order (a release never comes before its press at the same time).
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return events;
}

}  // namespace platform
