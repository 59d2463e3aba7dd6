/*
 * Checks where interface rectangles land in screen pixels, measured from the bottom left corner,
 * on two screen shapes. SetUp fixes the screen size and makes a canvas; a test then adds rects
 * under it, pins or stretches them in canvas units, and compares UiLayout::RectOf with values
 * worked out from the screen's width W, its height H and the scale s. The last test uses a world
 * of its own for an object with no canvas above it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

struct ScreenShape {
    const char* name;
    int width;
    int height;
    // Pixels per canvas unit for a 1080 x 1920 layout matched half by width, half by height.
    float scale;
};

// EXPECT rather than ASSERT, so a mismatch in one value still lets the other three be reported.
// The hundredth of a pixel absorbs float rounding.
void ExpectRect(const ScreenRect& got, float x, float y, float w, float h) {
    EXPECT_NEAR(got.x, x, 0.01f);
    EXPECT_NEAR(got.y, y, 0.01f);
    EXPECT_NEAR(got.width, w, 0.01f);
    EXPECT_NEAR(got.height, h, 0.01f);
}

class UiLayoutTest : public ::testing::TestWithParam<ScreenShape> {
  protected:
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        canvas_ = &world_.NewScene().CreateObject("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    // Without a parent the object goes under canvas_, so SetUp must have made the canvas first.
    UiRect& Add(const char* name, SceneObject* parent = nullptr) {
        return *world_.GetScene()
                    .CreateObject(name, parent ? parent : canvas_)
                    .AddComponent<UiRect>();
    }

    testkit::TestWorld world_;
    SceneObject* canvas_ = nullptr;
};

TEST_P(UiLayoutTest, AnchorsHoldCornersAndCentreOnAnyScreen) {
    const float W = static_cast<float>(GetParam().width);
    const float H = static_cast<float>(GetParam().height);
    const float s = GetParam().scale;
    // The rectangles expected below are multiples of s, so a wrong factor ends the test here.
    ASSERT_NEAR(canvas_->GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f);

    UiRect& topRight = Add("TopRight");
    topRight.Pin({1, 1}, {-20, -30}, {200, 100});
    // The rect's own top right corner sits at the anchor plus the offset. In canvas units that is
    // 20 + 200 = 220 in from the right edge and 30 + 100 = 130 down from the top; on the small
    // screen x is 720 - 146.67 = 573.33.
    ExpectRect(UiLayout::RectOf(topRight.Object()), W - 220 * s, H - 130 * s, 200 * s, 100 * s);

    UiRect& bottomLeft = Add("BottomLeft");
    bottomLeft.Pin({0, 0}, {40, 40}, {110, 110});
    ExpectRect(UiLayout::RectOf(bottomLeft.Object()), 40 * s, 40 * s, 110 * s, 110 * s);

    UiRect& centre = Add("Centre");
    centre.Pin({0.5f, 0.5f}, {0, 0}, {300, 100});
    ExpectRect(UiLayout::RectOf(centre.Object()), W / 2 - 150 * s, H / 2 - 50 * s, 300 * s,
               100 * s);

    // A stretched panel follows the screen's shape; its children lay out inside it.
    UiRect& panel = Add("Panel");
    panel.Stretch(10);
    ExpectRect(UiLayout::RectOf(panel.Object()), 10 * s, 10 * s, W - 20 * s, H - 20 * s);
    UiRect& inPanel = Add("InPanel", &panel.Object());
    inPanel.Pin({1, 0}, {0, 0}, {50, 50});
    // The panel's right edge is at W - 10 s, so a rect 50 units wide held against it starts at W -
    // 60 s.
    ExpectRect(UiLayout::RectOf(inPanel.Object()), W - 60 * s, 10 * s, 50 * s, 50 * s);

    // An object without a UiRect fills its parent.
    SceneObject& plain = world_.GetScene().CreateObject("Plain", &panel.Object());
    EXPECT_EQ(UiLayout::RectOf(plain), UiLayout::RectOf(panel.Object()));
}

TEST_P(UiLayoutTest, ObjectsThatAskForTheSafeAreaKeepClearOfTheCanvasInsets) {
    const float W = static_cast<float>(GetParam().width);
    const float H = static_cast<float>(GetParam().height);
    const float s = GetParam().scale;
    Canvas& canvas = *canvas_->GetComponent<Canvas>();
    canvas.safeInsetMin = {40, 80};
    canvas.safeInsetMax = {30, 110};
    ExpectRect(canvas.SafeRect(), 40 * s, 80 * s, W - 70 * s, H - 190 * s);

    UiRect& corner = Add("Corner");
    corner.Pin({1, 1}, {-10, 0}, {200, 100});
    corner.safeArea = true;
    // The safe rectangle stops 30 units short of the right edge and 110 short of the top, hence 30
    // + 10 + 200 = 240 and 110 + 100 = 210.
    ExpectRect(UiLayout::RectOf(corner.Object()), W - 240 * s, H - 210 * s, 200 * s, 100 * s);
    // The same object without the flag, and one a level down with it, use the whole parent.
    corner.safeArea = false;
    ExpectRect(UiLayout::RectOf(corner.Object()), W - 210 * s, H - 100 * s, 200 * s, 100 * s);
    UiRect& inner = Add("Inner", &corner.Object());
    inner.Pin({0, 0}, {0, 0}, {10, 10});
    inner.safeArea = true;
    ExpectRect(UiLayout::RectOf(inner.Object()), W - 210 * s, H - 100 * s, 10 * s, 10 * s);
}

// The shape names become part of the test names, so they must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutTest,
                         ::testing::Values(
                             // A small phone of the reference shape: two thirds of the layout.
                             ScreenShape{"Small", 720, 1280, 2.0f / 3.0f},
                             // A tall phone: wider by 4/3 and taller by 13/8 than the reference.
                             ScreenShape{"Tall", 1440, 3120,
                                         std::sqrt(4.0f / 3.0f * 13.0f / 8.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiLayoutOutsideCanvas, ObjectsOutsideAnyCanvasAreNotInterface) {
    testkit::TestWorld world;
    SceneObject& label = world.NewScene().CreateObject("WorldLabel");
    EXPECT_EQ(UiLayout::CanvasOf(label), nullptr);
    EXPECT_FLOAT_EQ(UiLayout::ScaleOf(label), 1);
}

}  // namespace
}  // namespace platform
