#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/input/Monkey.h"

using namespace platform;
using Kind = InputEvent::Kind;

namespace {

bool Same(const InputEvent& a, const InputEvent& b) {
    return a.time == b.time && a.kind == b.kind && a.key == b.key && a.x == b.x && a.y == b.y;
}

TEST(Monkey, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const auto a = Monkey::Events(7, 60, 1080, 1920);
    const auto b = Monkey::Events(7, 60, 1080, 1920);
    const auto c = Monkey::Events(8, 60, 1080, 1920);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(Same(a[i], b[i])) << i;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < std::min(a.size(), c.size()); ++i) differ += !Same(a[i], c[i]);
    EXPECT_GT(differ, a.size() / 2);
}

// A script the input module can play: in time order, inside the run and the screen, every
// press released and every lost focus regained by the end; and every kind of input shows up.
TEST(Monkey, EventsAreAPlayableScriptOfEveryKind) {
    const double seconds = 120;
    const float width = 640;
    const float height = 360;
    const auto events = Monkey::Events(3, seconds, width, height);
    std::map<Kind, int> kinds;
    std::map<std::string, int> keysDown;
    int pointersDown = 0;
    int focusLost = 0;
    int taps = 0;
    double last = 0;
    double pressedAt = 0;
    for (const InputEvent& e : events) {
        ASSERT_GE(e.time, last);
        ASSERT_LE(e.time, seconds);
        last = e.time;
        ++kinds[e.kind];
        switch (e.kind) {
            case Kind::KeyDown:
                ++keysDown[e.key];
                break;
            case Kind::KeyUp:
                ASSERT_EQ(--keysDown[e.key], 0) << e.key;
                break;
            case Kind::TouchDown:
            case Kind::MouseDown:
                ASSERT_EQ(pointersDown++, 0);
                pressedAt = e.time;
                break;
            case Kind::TouchUp:
            case Kind::MouseUp:
                ASSERT_EQ(--pointersDown, 0);
                taps += e.time - pressedAt <= 0.1;
                break;
            case Kind::Focus:
                focusLost += e.x == 0 ? 1 : -1;
                ASSERT_GE(focusLost, 0);
                break;
            case Kind::Stick:
                EXPECT_LE(std::abs(e.x), 1.0f);
                EXPECT_LE(std::abs(e.y), 1.0f);
                break;
            default:
                break;
        }
        if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::MouseDown ||
            e.kind == Kind::MouseMove) {
            EXPECT_TRUE(e.x >= 0 && e.x <= width && e.y >= 0 && e.y <= height) << e.x << " " << e.y;
        }
    }
    EXPECT_EQ(pointersDown, 0);
    EXPECT_EQ(focusLost, 0);
    for (Kind k : {Kind::KeyDown, Kind::TouchDown, Kind::TouchMove, Kind::MouseDown, Kind::Stick,
                   Kind::Gravity, Kind::Focus}) {
        EXPECT_GT(kinds[k], 0) << static_cast<int>(k);
    }
    EXPECT_GT(taps, 0);
    EXPECT_GT(kinds[Kind::TouchDown] + kinds[Kind::MouseDown], taps);  // holds too
    EXPECT_GT(keysDown.count("Escape"), 0u);                           // pauses
}

// Every pause is resumed and every lost focus is followed by a resume: Escape comes in pairs,
// or once after focus comes back, so a long run is mostly play, not a pause menu.
TEST(Monkey, EveryInterruptionEndsWhereItBegan) {
    const auto events = Monkey::Events(11, 300, 1080, 1920);
    int escapes = 0;
    int focusLosses = 0;
    for (const InputEvent& e : events) {
        if (e.kind == Kind::KeyDown && e.key == "Escape") ++escapes;
        if (e.kind == Kind::Focus && e.x == 0) {
            ++focusLosses;
            EXPECT_EQ(escapes % 2, 0) << "a focus loss inside a pause, at " << e.time;
        }
        if (e.kind == Kind::Focus && e.x == 1) ++escapes;  // focus back: the player resumes
    }
    EXPECT_GT(focusLosses, 0);
    EXPECT_EQ(escapes % 2, 0);
}

}  // namespace
