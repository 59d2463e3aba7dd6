/*
 * Checks the text form of input scripts and their playback. InputScript::Parse turns text into a
 * list of timed events or an error that names the file and the place, and the first tests look at
 * both outcomes, including the limits of the accepted numbers. The last test hands a parsed script
 * to an InputScriptModule, which delivers each event to its sinks in the frame it falls due.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptModule.h"

using namespace platform;

namespace {

TEST(InputScriptTest, ParsesEveryVerb) {
    auto s = InputScript::Parse(
        "# walk right, then clap\n"
        "0 key down D\n"
        "0.5 key up D   # stop\n"
        "\n"
        "1 touch down 540 960\n1.1 touch move 541 961\n1.2 touch up 541 961\n"
        "1.5 mouse down 10 20\n1.5 mouse move 11 21\n1.6 mouse up 11 21\n"
        "2 gravity 0.15 -0.3\n2 screen 1920 1080\n",
        "walk.txt");
    ASSERT_TRUE(s) << s.Error();
    const auto& e = s->Events();
    // Twelve lines give ten events: the comment line and the blank one add none, and the comment
    // after "key up D" is cut off.
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(e[0].key, "D");
    // 0.5 has an exact binary form, so plain equality holds here, while -0.3 below is compared
    // with a float's tolerance.
    EXPECT_EQ(e[1].time, 0.5);
    EXPECT_EQ(e[3].kind, InputEvent::Kind::TouchMove);
    EXPECT_EQ(e[7].kind, InputEvent::Kind::MouseUp);
    EXPECT_FLOAT_EQ(e[8].y, -0.3f);
    EXPECT_EQ(e[9].kind, InputEvent::Kind::Screen);
}

// The accepted side of two limits whose other side is in the error table: a screen side of 16384
// passes and 16385 fails, and 3.4e38 still fits a float, whose largest value is about 3.403e38,
// while 4e38 does not.
TEST(InputScriptTest, TakesTheLargestScreenAndTheLargestFloat) {
    auto s = InputScript::Parse("0 screen 16384 16384\n0 touch down 3.4e38 -3.4e38\n", "big.txt");
    ASSERT_TRUE(s) << s.Error();
    EXPECT_EQ(s->Events()[0].x, 16384.0f);
    EXPECT_FLOAT_EQ(s->Events()[1].y, -3.4e38f);
}

// One script that must fail, with the whole error text expected for it.
struct BadLine {
    const char* text;
    const char* message;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesFileLineAndWhatWasExpected) {
    auto s = InputScript::Parse(GetParam().text, "walk.txt");
    // Has to stop the test here, since the next line reads an error that a successful parse would
    // not have.
    ASSERT_FALSE(s);
    EXPECT_EQ(s.Error(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"soon key down W", "walk.txt: line 1: expected a time in seconds, got \"soon\""},
        BadLine{"-1 key down W", "walk.txt: line 1: expected a time in seconds, got \"-1\""},
        BadLine{"1 key down W\n0.5 key up W",
                "walk.txt: line 2: expected times in order (0.5 comes before an earlier event)"},
        BadLine{"1", "walk.txt: line 1: expected a verb after the time"},
        BadLine{"1 key press W", "walk.txt: line 1: expected \"key down K\" or \"key up K\""},
        BadLine{
            "1 key down Q",
            "walk.txt: line 1: expected a key of W A S D LeftShift 1 2 3 4 Escape Space Left Right "
            "LeftShoulder RightShoulder, got \"Q\""},
        BadLine{"1 touch down 5", "walk.txt: line 1: expected \"touch down|move|up X Y\""},
        BadLine{"1 mouse tap 5 5", "walk.txt: line 1: expected \"mouse down|move|up X Y\""},
        BadLine{"1 gravity x 0", "walk.txt: line 1: expected two numbers in \"gravity X Y\""},
        BadLine{"1 screen 0 100",
                "walk.txt: line 1: expected a screen size of at least 1 x 1 pixels"},
        // The largest side there is, and a size that could not be drawn.
        BadLine{"1 screen 16385 100",
                "walk.txt: line 1: expected a screen size of at most 16384 x 16384 pixels"},
        // A number beyond a float's range would reach the input state as infinity.
        BadLine{"1 screen 4e38 100", "walk.txt: line 1: expected two numbers in \"screen X Y\""},
        BadLine{"1 touch down -4e38 0",
                "walk.txt: line 1: expected two numbers in \"touch down|move|up X Y\""},
        BadLine{"1 frame 1e39",
                "walk.txt: line 1: expected \"frame DT\" with a time step of 0 or more seconds"},
        BadLine{"1 focus away", "walk.txt: line 1: expected \"focus lost\" or \"focus gained\""},
        BadLine{"1 stick 0.5", "walk.txt: line 1: expected \"stick X Y\""},
        BadLine{"# ok\n\n2 jump",
                "walk.txt: line 3: expected a verb of key, touch, mouse, gravity, stick, screen, "
                "focus, "
                "frame, "
                "got "
                "\"jump\""}));

// Notes the frame number at the moment of delivery, so the test can tell when an event came as
// well as which one.
struct RecordingSink : InputSink {
    std::vector<std::pair<long long, InputEvent::Kind>> got;
    void Deliver(const InputEvent& e) override { got.emplace_back(Time::FrameCount(), e.kind); }
};

TEST(InputScriptTest, EventsArriveInTheFrameTheyFallDue) {
    testkit::TestWorld world{10};  // 0.1 s frames
    world.NewScene();
    auto script = InputScript::Parse("0 key down W\n0.25 key up W\n0.3 screen 800 600\n", "t");
    ASSERT_TRUE(script);
    auto& module = world.GetEngine().AddModule<InputScriptModule>(std::move(*script));
    RecordingSink sink;
    module.AddSink(sink);
    // By frame k the script has reached 0.1 k seconds. The event at 0.25 misses frame 2 (0.2) and
    // comes in frame 3 (0.3), together with the one due at exactly 0.3, and frame 4 finds nothing
    // left.
    world.Frames(4);
    using K = InputEvent::Kind;
    EXPECT_EQ(sink.got, (std::vector<std::pair<long long, K>>{
                            {1, K::KeyDown}, {3, K::KeyUp}, {3, K::Screen}}));
    // The sink only records, so the new screen size is not its doing.
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
}

}  // namespace
