/*
 * Plays the "Cover" controller on a canvas with an image below it and checks the fades that the
 * game's scenes rely on. The fixture builds the objects and switches the animator on; a test then
 * sets triggers or the speed, steps the world and reads the image's colour and enabled flag. The
 * waits matter as much as the colours, because scene loads are timed against the fades. Animation
 * follows scaled game time, so a time scale of zero freezes it.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

// The scenes' full-screen cover: a canvas with the animator and a black image below it.
class CoverControllerTest : public ::testing::Test {
  protected:
    // The image is created before the animator is switched on with its controller, so the target
    // of the curves exists when the default state begins.
    CoverControllerTest() {
        SceneObject& cover = world_.NewScene().CreateObject("Cover");
        cover.AddComponent<Canvas>();
        image_ = world_.GetScene().CreateObject("Image", &cover).AddComponent<Image>();
        animator_ = cover.AddComponent<Animator>();
        animator_->controller = "Cover";
        // Added to a live object, it was switched on before its controller was named.
        animator_->SetEnabled(false);
        animator_->SetEnabled(true);
    }
    float Alpha() const { return image_->color.a; }

    // Declared first, so it exists before the constructor body uses it. The two pointers below
    // refer to components in its scene and aren't owned here.
    testkit::TestWorld world_{50};
    Image* image_ = nullptr;
    Animator* animator_ = nullptr;
};

// The comparison covers order and count as well as spelling, so adding or reordering parameters in
// the controller file fails it. The index 3 below relies on that order.
TEST(CoverController, OffersExactlyTheTransitionNames) {
    auto controller = AnimatorController::Load("Cover");
    ASSERT_TRUE(controller) << controller.Error();
    std::vector<std::string> names;
    for (const auto& p : (*controller)->parameters) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"BlackFadeOut", "BlackFadeIn", "WhiteFadeIn", "Speed"}));
    const auto& speed = (*controller)->parameters[3];
    EXPECT_EQ(speed.type, AnimatorController::Parameter::Type::Float);
    // With a default of 1 the white fade runs at its normal rate when nobody sets the speed.
    EXPECT_FLOAT_EQ(speed.defaultValue, 1);
}

TEST_F(CoverControllerTest, StartsCoveredAndBlackFadeOutUncoversInOneSecond) {
    // No frame has run yet: the cover has to be opaque from the very start, or the scene would
    // show for a moment before the fade.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(image_->Enabled());
    animator_->SetTrigger("BlackFadeOut");
    world_.Seconds(0.5);
    // The fade is linear over one second, so half the time gives half the alpha; the margin of
    // 0.03 stands for 0.03 s of it.
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    world_.Seconds(0.52);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // A clear cover is switched off rather than drawn invisible.
    EXPECT_FALSE(image_->Enabled());
    EXPECT_EQ(animator_->CurrentStateName(), "Clear");
    // Taking the transition used the trigger up. If it stayed set, it could fire again on a later
    // return to the covered state.
    EXPECT_FALSE(animator_->IsTriggerSet("BlackFadeOut"));
}

TEST_F(CoverControllerTest, BlackFadeInCoversWithinTheReloadWait) {
    animator_->SetTrigger("BlackFadeOut");
    // Lets the one-second fade out finish first, so that the fade in starts from a clear,
    // switched-off image.
    world_.Seconds(1.5);
    animator_->SetTrigger("BlackFadeIn");
    world_.Seconds(0.8);
    EXPECT_TRUE(image_->Enabled());
    // About 0.8 is expected 0.8 s into the fade; the bounds show it is still under way, not that
    // it jumped to black.
    EXPECT_GT(Alpha(), 0.7f);
    EXPECT_LT(Alpha(), 0.9f);
    // The reload comes 1.5 s after the trigger: by then the screen is black.
    world_.Seconds(0.7);
    EXPECT_EQ(image_->color, Color::Black());
}

// Both times count from the trigger, so the second must be the larger one: the test steps only by
// their difference.
struct WhiteCase {
    const char* name;
    float speed;
    // Seconds after the trigger at which the cover is not yet white, and then is.
    float before;
    float after;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class WhiteFadeTest : public CoverControllerTest,
                      public ::testing::WithParamInterface<WhiteCase> {};

TEST_P(WhiteFadeTest, WhiteFadeInFollowsTheSpeedParameter) {
    const WhiteCase& c = GetParam();
    animator_->SetTrigger("BlackFadeOut");
    world_.Seconds(1.5);
    // Set before the trigger, so the fade runs at this speed from its first frame.
    animator_->SetFloat("Speed", c.speed);
    animator_->SetTrigger("WhiteFadeIn");
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), c.speed);
    world_.Seconds(c.before);
    EXPECT_LT(Alpha(), 1);
    EXPECT_GT(Alpha(), 0.8f);
    // Steps only the remainder, 0.3 s for Normal and 3 s for Ending. At speed 1 the fade thus ends
    // between 1.6 and 1.9 s, and at 0.1 between 16 and 19 s.
    world_.Seconds(c.after - c.before);
    EXPECT_EQ(image_->color, Color::White());
}

INSTANTIATE_TEST_SUITE_P(Speeds, WhiteFadeTest,
                         ::testing::Values(
                             // The next-scene load comes 2 s after the trigger.
                             WhiteCase{"Normal", 1, 1.6f, 1.9f},
                             // The ending: ten times slower, white before its 20 s wait ends.
                             WhiteCase{"Ending", 0.1f, 16, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoverControllerTest, FrozenWhileTheTimeScaleIsZero) {
    animator_->SetTrigger("BlackFadeOut");
    world_.Seconds(0.5);
    // Read just before the freeze, so the check compares with the actual value and not with an
    // assumed 0.5.
    const float halfway = Alpha();
    Time::SetTimeScale(0);
    world_.Seconds(3);
    EXPECT_FLOAT_EQ(Alpha(), halfway);
    Time::SetTimeScale(1);
    // 0.5 s before the freeze and 0.6 s after it make 1.1 s of game time, enough for the
    // one-second fade. The frozen 3 s add nothing and aren't caught up.
    world_.Seconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(CoverControllerTest, SwitchedOnAgainStartsInTheDefaultState) {
    animator_->SetTrigger("BlackFadeOut");
    world_.Seconds(2);
    animator_->SetEnabled(false);
    animator_->SetEnabled(true);
    // The animator had reached "Clear" with the image off. Switching it off and on forgets that
    // state and applies the default one at once, without a frame in between, turning the image
    // back on too.
    EXPECT_EQ(animator_->CurrentStateName(), "Covered");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(image_->Enabled());
}

TEST_F(CoverControllerTest, UnknownNamesAreLoggedAndChangeNothing) {
    animator_->SetTrigger("GreenFadeIn");
    // This name does exist, but as a trigger. Setting it as a float is refused like an unknown
    // name, and it mustn't fire the trigger either.
    animator_->SetFloat("BlackFadeOut", 3);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Missing"), 0);
    EXPECT_TRUE(world_.Logged("Animator on \"Cover\": no trigger \"GreenFadeIn\" in \"Cover\""));
    EXPECT_TRUE(
        world_.Logged("Animator on \"Cover\": no float parameter \"BlackFadeOut\" in \"Cover\""));
    world_.Seconds(1);
    // A second is long enough for a wrongly fired fade out to have left "Covered".
    EXPECT_EQ(animator_->CurrentStateName(), "Covered");
}

}  // namespace
}  // namespace platform
