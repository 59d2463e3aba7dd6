/*
 * Pins the number ranges that component fields accept when they are loaded from JSON. One test
 * feeds values outside the ranges and expects an error that starts with the field's place; the
 * other feeds values at the edges and expects no error. Both go through the same loading helper,
 * which hands back the error as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "ComponentLoad.h"
#include "TestWorld.h"

namespace {

// Sizes that turn into more pixels than a screen has or than an int holds, and views of
// nothing that divide by zero: refused as the scene loads, naming the file and the place.
TEST(DrawRanges, SizesTheDrawingCannotTakeAreRefusedAtLoad) {
    testkit::TestWorld world;
    // Each row has a single bad field, so the error can be about nothing else. Values such as 1e30
    // and 3e38 still fit in a float, so being finite is not enough to pass. In a pair one bad
    // element is enough, and the place expected is the field's name.
    const struct {
        const char* component;
        const char* place;
    } cases[] = {
        {R"({"class": "SpriteRenderer", "size": [1e30, 1]})", "size"},
        {R"({"class": "SpriteRenderer", "size": [1, -1]})", "size"},
        {R"({"class": "Camera", "orthographicSize": 0})", "orthographicSize"},
        {R"({"class": "Camera", "orthographicSize": -5})", "orthographicSize"},
        {R"({"class": "Camera", "orthographicSize": 3e38})", "orthographicSize"},
        {R"({"class": "VirtualCamera", "lensOrthographicSize": 0})", "lensOrthographicSize"},
        {R"({"class": "FollowCamera", "smoothTime": -1})", "smoothTime"},
        {R"({"class": "FollowCamera", "offset": [0, 1e30]})", "offset"},
        {R"({"class": "Text", "fontSize": 0})", "fontSize"},
        {R"({"class": "Text", "fontSize": -12})", "fontSize"},
        {R"({"class": "Text", "fontSize": 1e9})", "fontSize"},
        {R"({"class": "UiRect", "size": [1e30, 100]})", "size"},
        {R"({"class": "UiRect", "position": [-3e38, 0]})", "position"},
        {R"({"class": "UiRect", "anchorMin": [0, 1e9]})", "anchorMin"},
        {R"({"class": "UiRect", "pivot": [-20, 0]})", "pivot"},
        {R"({"class": "Canvas", "referenceWidth": 0})", "referenceWidth"},
        {R"({"class": "Canvas", "referenceHeight": 1e30})", "referenceHeight"},
        {R"({"class": "Canvas", "match": 2})", "match"},
        {R"({"class": "Canvas", "safeInsetMin": [-1, 0]})", "safeInsetMin"},
        {R"({"class": "Slider", "maxValue": 3e38})", "maxValue"},
        {R"({"class": "Slider", "colorMultiplier": -1})", "colorMultiplier"},
        {R"({"class": "WorldLabelFade", "fadeDistance": -1})", "fadeDistance"},
    };
    for (const auto& c : cases) {
        const std::string error = testkit::ComponentLoadError(c.component);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test: 0 on a match, npos otherwise. The bounds that follow "from " in the
        // message are not compared.
        EXPECT_EQ(error.rfind(testkit::ComponentFieldPlace(c.place) + "expected a number from ", 0),
                  0u)
            << c.component << "\n"
            << error;
    }
}

// The edges of the ranges load, and so do the negative interface sizes that shrink a stretched
// rectangle inside its anchors.
TEST(DrawRanges, TheEdgesOfTheRangesLoad) {
    testkit::TestWorld world;
    // Read with the refused rows, these hold the limits from both sides: orthographicSize 0 is
    // refused but 0.01 loads, smoothTime -1 is refused but 0 loads, match 2 is refused but 1
    // loads. Fields can share a row here because none of them may fail.
    const char* edges[] = {
        R"({"class": "SpriteRenderer", "size": [0, 10000]})",
        R"({"class": "Camera", "orthographicSize": 0.01})",
        R"({"class": "Camera", "orthographicSize": 10000})",
        R"({"class": "FollowCamera", "smoothTime": 0, "offset": [-100000, 100000]})",
        R"({"class": "Text", "fontSize": 0.01})",
        R"({"class": "Text", "fontSize": 1000})",
        R"({"class": "UiRect", "size": [-500, 100000], "anchorMin": [-10, 10], "pivot": [0, 1]})",
        R"({"class": "Canvas", "referenceWidth": 1, "referenceHeight": 100000, "match": 1})",
        R"({"class": "Slider", "minValue": -1000000, "maxValue": 1000000, "colorMultiplier": 100})",
    };
    for (const char* component : edges) {
        // An empty string means the component loaded; otherwise the failure prints the error
        // itself.
        EXPECT_EQ(testkit::ComponentLoadError(component), "") << component;
    }
}

}  // namespace
