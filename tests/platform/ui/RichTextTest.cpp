#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace platform {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kHalfGreen{0, 1, 0, 0x80 / 255.0f};

TextRun Run(std::string text, float size, std::optional<Color> color = std::nullopt,
            bool lineBreak = false) {
    return {std::move(text), color, size, lineBreak};
}

struct Case {
    std::string name;
    std::string text;
    bool readTags;
    std::vector<TextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, SplitsIntoRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(ParseRichText(c.text, 40, c.readTags), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        Case{"PlainText", "83.46", true, {Run("83.46", 40)}},
        Case{"Colour",
             "a<color=#ff0000>b</color>c",
             true,
             {Run("a", 40), Run("b", 40, kRed), Run("c", 40)}},
        // Eight hex digits carry alpha; three are shorthand.
        Case{"ColourWithAlpha", "<color=#00ff0080>g</color>", true, {Run("g", 40, kHalfGreen)}},
        Case{"ShortHexAndName",
             "<color=#f00>x</color><color=red>y</color>",
             true,
             {Run("x", 40, kRed), Run("y", 40, kRed)}},
        Case{"AbsoluteSize", "<size=20>small</size>big", true, {Run("small", 20), Run("big", 40)}},
        Case{"PercentSize", "<size=50%>half</size>", true, {Run("half", 20)}},
        // Tags nest: the inner colour ends first, the size holds until its own end.
        Case{"Nested",
             "<size=60><color=red>R</color>S</size>",
             true,
             {Run("R", 60, kRed), Run("S", 60)}},
        // An unclosed tag runs to the end of the text.
        Case{"Unclosed", "<color=red>all", true, {Run("all", 40, kRed)}},
        // Line breaks start new runs, also inside a tag's reach.
        Case{"LineBreak",
             "<color=red>TIME\n12</color>",
             true,
             {Run("TIME", 40, kRed), Run("12", 40, kRed, true)}},
        Case{"EmptyLine",
             "a\n\nb",
             true,
             {Run("a", 40), Run("", 40, std::nullopt, true), Run("b", 40, std::nullopt, true)}},
        // Bold and italic are accepted and drawn plain.
        Case{"BoldDropped", "<b>x</b>", true, {Run("x", 40)}},
        // What is not markup shows as it stands.
        Case{"UnknownTag", "<wave>x</wave>", true, {Run("<wave>x</wave>", 40)}},
        Case{"BadColour", "<color=#12>x", true, {Run("<color=#12>x", 40)}},
        Case{"BadSize", "<size=-3>x<size=big>", true, {Run("<size=-3>x<size=big>", 40)}},
        Case{"StrayClose", "x</color>", true, {Run("x</color>", 40)}},
        Case{"LessThan", "1 < 2", true, {Run("1 < 2", 40)}},
        // A plain text reads no markup at all.
        Case{"TagsOff", "<color=red>x</color>", false, {Run("<color=red>x</color>", 40)}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
