/*
 * These tests check how a graphic's display alpha fades over game time, and how graphics are
 * collected below an object. The fixture puts one image on a canvas in a world stepping 50 frames
 * per second; a test starts a fade, runs a number of frames and compares the alpha with the linear
 * value for that moment.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

class GraphicFadeTest : public ::testing::Test {
  protected:
    GraphicFadeTest() {
        Scene& scene = world_.NewScene();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        image_ = scene.CreateObject("Badge", &canvas).AddComponent<Image>();
    }
    testkit::TestWorld world_{50};
    Image* image_ = nullptr;
};

// Whole frames of 0.02 s, so that game time lands exactly on the checked moments.
TEST_F(GraphicFadeTest, AlphaMovesLinearlyInGameTimeAndHoldsAtTheTarget) {
    image_->CrossFadeAlpha(0, 1);
    world_.Frames(25);
    EXPECT_NEAR(image_->DisplayAlpha(), 0.5f, 1e-4f);
    world_.Frames(25);
    EXPECT_NEAR(image_->DisplayAlpha(), 0, 1e-4f);
    // Another second after the fade has ended: the alpha must neither run below 0 nor return.
    world_.Frames(50);
    EXPECT_NEAR(image_->DisplayAlpha(), 0, 1e-4f);
    // The display alpha scales what is drawn; the colour itself is left alone.
    EXPECT_FLOAT_EQ(image_->color.a, 1);
    EXPECT_NEAR(image_->DrawColor().a, 0, 1e-4f);
}

// Ten frames are 0.2 s, which brings the alpha to 0.8. The 250 frames at scale 0 add nothing, and
// 15 more frames make 0.5 s of game time, hence 0.5.
TEST_F(GraphicFadeTest, FrozenWhileTheTimeScaleIsZero) {
    image_->CrossFadeAlpha(0, 1);
    world_.Frames(10);
    Time::SetTimeScale(0);
    world_.Frames(250);
    EXPECT_NEAR(image_->DisplayAlpha(), 0.8f, 1e-4f);
    Time::SetTimeScale(1);
    world_.Frames(15);
    EXPECT_NEAR(image_->DisplayAlpha(), 0.5f, 1e-4f);
}

TEST_F(GraphicFadeTest, ANewFadeStartsFromWhereTheRunningOneIs) {
    image_->CrossFadeAlpha(0, 1);
    world_.Frames(25);
    image_->CrossFadeAlpha(1, 2);
    world_.Frames(50);
    // The second fade starts at 0.5 and is halfway to 1 after one of its two seconds: 0.5 + 0.5 *
    // 0.5 = 0.75. Starting again from 0 would give 0.5, and from 1 it would give 1.
    EXPECT_NEAR(image_->DisplayAlpha(), 0.75f, 1e-4f);
    // Duration 0 (or less) sets the alpha within the same call.
    image_->CrossFadeAlpha(0.2f, 0);
    EXPECT_FLOAT_EQ(image_->DisplayAlpha(), 0.2f);
    image_->CrossFadeAlpha(0.4f, -1);
    EXPECT_FLOAT_EQ(image_->DisplayAlpha(), 0.4f);
}

TEST(GraphicCollection, GraphicsBelowAnObjectIncludeInactiveOnesInHierarchyOrder) {
    testkit::TestWorld world;
    Scene& scene = world.NewScene();
    SceneObject& group = scene.CreateObject("Notification");
    auto* text = group.AddComponent<Text>();
    SceneObject& hidden = scene.CreateObject("Icon", &group);
    auto* icon = hidden.AddComponent<Image>();
    auto* label = scene.CreateObject("Label", &hidden).AddComponent<RichTextLabel>();
    // Only the icon's object is switched off, yet its child, the label, is left out of the
    // active-only list as well.
    hidden.SetActive(false);

    const std::vector<Graphic*> all = group.GetComponentsInChildren<Graphic>(true);
    EXPECT_EQ(all, (std::vector<Graphic*>{text, icon, label}));
    EXPECT_EQ(group.GetComponentsInChildren<Graphic>(false), (std::vector<Graphic*>{text}));
}

}  // namespace
}  // namespace platform
