/*
 * These tests check a slider from its value to the drawn pixel. The value, clamped to the slider's
 * range, sets the right anchor of the fill, and the slider's colour times its multiplier becomes
 * the tint of the target graphic. Anchors and tints are read straight after the call, while pixels
 * are read only after a frame has been run.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

// A slider filling the whole screen, its fill a plain white image tinted by the slider.
class SliderTest : public ::testing::Test {
  protected:
    SliderTest() {
        Screen::SetSize(100, 100);
        render_ = &world_.GetEngine().AddModule<RenderModule>();
        Scene& scene = world_.NewScene();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& gauge = scene.CreateObject("Gauge", &canvas);
        SceneObject& fill = scene.CreateObject("Fill", &gauge);
        fillRect_ = fill.AddComponent<UiRect>();
        // Anchored to both corners with no extra size, the fill covers its whole parent; the
        // slider then moves only the right anchor to show its value.
        fillRect_->anchorMin = {0, 0};
        fillRect_->anchorMax = {1, 1};
        fillRect_->size = {0, 0};
        fillImage_ = fill.AddComponent<Image>();
        slider_ = gauge.AddComponent<Slider>();
        slider_->fillRect = &fill;
        slider_->targetGraphic = fillImage_;
        slider_->normalColor = {0.5f, 0.25f, 0.4f, 1};
    }

    testkit::TestWorld world_;
    RenderModule* render_ = nullptr;
    Slider* slider_ = nullptr;
    UiRect* fillRect_ = nullptr;
    Image* fillImage_ = nullptr;
};

TEST_F(SliderTest, ValueIsClampedAndSetsTheFill) {
    slider_->minValue = 0;
    slider_->maxValue = 2;
    slider_->SetValue(0.5f);
    // 0.5 in a range from 0 to 2 is a quarter of the way, so the right anchor stands at 0.25.
    EXPECT_FLOAT_EQ(fillRect_->anchorMax.x, 0.25f);
    slider_->SetValue(5);
    EXPECT_FLOAT_EQ(slider_->Value(), 2);
    EXPECT_FLOAT_EQ(fillRect_->anchorMax.x, 1);
    slider_->SetValue(-1);
    EXPECT_FLOAT_EQ(slider_->Value(), 0);
    world_.Frames(1);
    // An empty fill leaves the screen black.
    EXPECT_LT(render_->PixelAt(10, 50).r, 0.02f);
}

// A multiplier and the pixel colour it should give; the alpha of that colour is not compared.
struct MultiplierCase {
    float multiplier;
    Color drawn;
};

class SliderMultiplierTest : public SliderTest,
                             public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(SliderMultiplierTest, MultiplierScalesTheTintOfTheTargetGraphic) {
    const MultiplierCase& c = GetParam();
    slider_->SetValue(1);
    slider_->SetColorMultiplier(c.multiplier);
    EXPECT_FLOAT_EQ(slider_->ColorMultiplier(), c.multiplier);
    // The tint itself is not clamped: with a multiplier of 4 its red is 2, while the pixel checked
    // below stops at 1.
    EXPECT_FLOAT_EQ(fillImage_->Tint().r, 0.5f * c.multiplier);
    // The tint colours themselves are not changed.
    EXPECT_EQ(slider_->normalColor, (Color{0.5f, 0.25f, 0.4f, 1}));
    // The pixel is read from a rendered frame, so one has to run after the tint has changed.
    world_.Frames(1);
    const Color pixel = render_->PixelAt(50, 50);
    EXPECT_NEAR(pixel.r, c.drawn.r, 0.01f);
    EXPECT_NEAR(pixel.g, c.drawn.g, 0.01f);
    EXPECT_NEAR(pixel.b, c.drawn.b, 0.01f);
}

// For 2 the products are 1, 0.5 and 0.8, all within range. For 4 they are 2, 1 and 1.6, so red and
// blue are cut to 1 and the fill turns white.
INSTANTIATE_TEST_SUITE_P(Multipliers, SliderMultiplierTest,
                         ::testing::Values(
                             // The tint as set.
                             MultiplierCase{1, {0.5f, 0.25f, 0.4f, 1}},
                             // Doubled, and clamped to full where it passes 1.
                             MultiplierCase{2, {1, 0.5f, 0.8f, 1}},
                             MultiplierCase{4, {1, 1, 1, 1}}));

TEST_F(SliderTest, DisabledTintWhenNotInteractable) {
    slider_->disabledColor = {0.2f, 0.2f, 0.2f, 1};
    slider_->SetColorMultiplier(2);
    slider_->SetInteractable(false);
    // The multiplier applies to the disabled colour too: 0.2 * 2 = 0.4. With the normal colour the
    // red would be 1.
    EXPECT_FLOAT_EQ(fillImage_->Tint().r, 0.4f);
}

}  // namespace
}  // namespace platform
