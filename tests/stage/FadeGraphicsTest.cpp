/*
 * Checks that a group of graphics fades as one and that its objects are switched on before a
 * fade-in and off after a fade-out. The fixture builds the group, the tests call FadeIn or FadeOut
 * and step the world by frames, then read alpha and active state. Since fades run on game time,
 * stopping the time scale must stop them.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage/FadeGraphics.h"

using namespace platform;
using Dusklore::FadeGraphics;

namespace {

// A group of a text on the fading object itself and an image on a child that starts
// inactive, at 50 frames a second (0.02 s of game time per frame).
class FadeGraphicsTest : public ::testing::Test {
  protected:
    FadeGraphicsTest() {
        SceneObject& line = scene.CreateObject("Line");
        text = line.AddComponent<Text>();
        SceneObject& icon = scene.CreateObject("Icon", &line);
        image = icon.AddComponent<Image>();
        // Switched off before the fade is added, so a search that skips inactive objects would
        // miss the image.
        icon.SetActive(false);
        fade = line.AddComponent<FadeGraphics>();
    }

    bool AllActive() const { return text->Object().ActiveSelf() && image->Object().ActiveSelf(); }
    // Not the opposite of AllActive: with just one object on, both are false.
    bool NoneActive() const {
        return !text->Object().ActiveSelf() && !image->Object().ActiveSelf();
    }

    testkit::TestWorld world{50};
    // Members initialize in declaration order, so world has to stand above scene.
    Scene& scene = world.NewScene();
    Text* text = nullptr;
    Image* image = nullptr;
    FadeGraphics* fade = nullptr;
};

TEST_F(FadeGraphicsTest, GathersInactiveGraphicsInHierarchyOrderAndStartsHidden) {
    ASSERT_EQ(fade->Graphics().size(), 2u);
    EXPECT_EQ(fade->Graphics()[0], text);
    EXPECT_EQ(fade->Graphics()[1], image);
    EXPECT_TRUE(NoneActive());
    EXPECT_EQ(text->DisplayAlpha(), 0.0f);
    EXPECT_EQ(image->DisplayAlpha(), 0.0f);
}

TEST_F(FadeGraphicsTest, FadeInShowsEveryObjectFirstThenFadesLinearly) {
    fade->FadeIn(1);
    EXPECT_TRUE(AllActive());
    EXPECT_EQ(text->DisplayAlpha(), 0.0f);
    world.Frames(25);
    EXPECT_NEAR(text->DisplayAlpha(), 0.5f, 1e-4);
    EXPECT_NEAR(image->DisplayAlpha(), 0.5f, 1e-4);
    world.Frames(25);
    EXPECT_EQ(text->DisplayAlpha(), 1.0f);
}

TEST_F(FadeGraphicsTest, FadeOutHidesTheGroupOnceTheFadeHasEnded) {
    // A fade-in of zero length puts the group at full alpha at once, giving the fade-out its
    // starting point.
    fade->FadeIn(0);
    fade->FadeOut(1);
    world.Frames(49);
    EXPECT_TRUE(AllActive());
    EXPECT_GT(text->DisplayAlpha(), 0.0f);
    world.Frames(1);
    EXPECT_EQ(text->DisplayAlpha(), 0.0f);
    EXPECT_TRUE(NoneActive());
}

TEST_F(FadeGraphicsTest, FadeInDuringAFadeOutCancelsThePendingHide) {
    fade->FadeIn(0);
    fade->FadeOut(1);
    world.Frames(25);
    fade->FadeIn(1);
    // The old hide was due after 25 of these frames and the new fade-in ends after 50, so 100
    // frames pass both.
    world.Frames(100);
    EXPECT_TRUE(AllActive());
    EXPECT_EQ(text->DisplayAlpha(), 1.0f);
}

TEST_F(FadeGraphicsTest, PausedFadesStandStill) {
    fade->FadeIn(1);
    world.Frames(10);
    const float before = text->DisplayAlpha();
    Time::SetTimeScale(0);
    world.Frames(200);
    EXPECT_EQ(text->DisplayAlpha(), before);
    // A fade started during the pause must wait too; its 0.5 s are the 25 frames after time
    // resumes.
    fade->FadeOut(0.5f);
    world.Frames(200);
    EXPECT_TRUE(AllActive());
    Time::SetTimeScale(1);
    world.Frames(25);
    EXPECT_TRUE(NoneActive());
}

}  // namespace
