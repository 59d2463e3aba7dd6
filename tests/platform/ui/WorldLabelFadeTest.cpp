/*
 * Checks how a label in the world fades as it nears the interface, the unsafe screen edges or
 * another label. The fixture builds a scene in which one canvas unit is one pixel; a test moves
 * the label or changes an obstacle, runs a frame, and reads Visibility(), which goes from 1 at
 * fadeDistance or more down to 0 at contact. The frame between a change and its check is needed,
 * because the expected values are those of the updated scene. Two plain tests cover the gap
 * between rectangles and the smallest text size.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldLabelFade.h"

namespace platform {
namespace {

TEST(WorldLabelFadeGap, IsTheDistanceBetweenTheNearestEdges) {
    const ScreenRect a{0, 0, 10, 10};
    struct Case {
        ScreenRect b;
        float gap;
    } cases[] = {
        {{20, 0, 5, 5}, 10},   // beside
        {{0, -8, 5, 5}, 3},    // below
        {{13, 14, 5, 5}, 5},   // off a corner: 3 across, 4 up
        {{10, 0, 5, 5}, 0},    // sharing an edge
        {{2, 2, 3, 3}, 0},     // inside
        {{-5, 5, 30, 30}, 0},  // overlapping
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WorldLabelFade::Gap(a, c.b), c.gap) << c.b.x << "," << c.b.y;
        // The gap must not depend on which rectangle is asked about. For the one below, b spans y
        // from -8 to -3 and a starts at 0, so both orders give 3.
        EXPECT_FLOAT_EQ(WorldLabelFade::Gap(c.b, a), c.gap);
    }
}

TEST(TextLayoutSize, NeverDrawsBelowNinePixels) {
    EXPECT_EQ(TextLayout::PixelSize(36, 1.0f / 3.0f), 12);
    EXPECT_EQ(TextLayout::PixelSize(27, 1.0f / 3.0f), 9);
    // A size of 24 at a third of the scale would be 8 pixels, and 0.2 at full scale less than one;
    // both are raised to the minimum.
    EXPECT_EQ(TextLayout::PixelSize(24, 1.0f / 3.0f), TextLayout::kMinimumPixels);
    EXPECT_EQ(TextLayout::PixelSize(0.2f, 1), TextLayout::kMinimumPixels);
}

// A world label under a camera of 100 pixels a unit on a 1000 x 1000 screen, and one interface
// panel pinned to the top edge of a canvas.
class WorldLabelFadeTest : public ::testing::Test {
  protected:
    WorldLabelFadeTest() {
        Screen::SetSize(1000, 1000);
        Scene& scene = world.NewScene();
        SceneObject& cam = scene.CreateObject("Camera");
        cam.AddComponent<Camera>()->orthographicSize = 5;
        SceneObject& labelObject = scene.CreateObject("Label");
        label = labelObject.AddComponent<Text>();
        label->text = "a hint";
        label->fontSize = 0.3f;
        fade = labelObject.AddComponent<WorldLabelFade>();
        fade->fadeDistance = 40;
        SceneObject& ui = scene.CreateObject("Ui");
        Canvas* canvas = ui.AddComponent<Canvas>();
        // The reference size equals the screen size, so the canvas scale is 1 and offsets and
        // sizes read as pixels.
        canvas->referenceWidth = canvas->referenceHeight = 1000;
        SceneObject& panelObject = scene.CreateObject("Panel", &ui);
        // Pinned by the middle of its top edge, the panel covers x from 0 to 1000 and y from 800
        // to 1000.
        panelObject.AddComponent<UiRect>()->Pin({0.5f, 1}, {0, 0}, {1000, 200});
        panel = panelObject.AddComponent<Image>();
        world.Frames(1);
    }
    // The label's top this many pixels below the panel's bottom edge (at 800).
    void PlaceBelowPanel(float gap) {
        const float halfHeight = fade->Bounds().height / 2;
        // World y = 0 is screen y = 500, and a unit is 100 pixels. The label's centre belongs at
        // 800 - gap - halfHeight, which is 300 - gap - halfHeight above the middle. With a gap of
        // 20 and a half height of 15 that gives 2.65 units, screen y 765, and a top at 780.
        label->GetTransform().SetPosition({0, (300 - gap - halfHeight) / 100.0f});
        world.Frames(1);
    }

    testkit::TestWorld world;
    Text* label = nullptr;
    WorldLabelFade* fade = nullptr;
    Image* panel = nullptr;
};

TEST_F(WorldLabelFadeTest, FadesWithTheGapToTheInterfaceAndIsGoneBeforeItTouches) {
    // An empty or unmeasured label would make the gaps below meaningless, so stop if it has no
    // real width.
    ASSERT_GT(fade->Bounds().width, 50);
    EXPECT_NEAR(fade->Bounds().Centre().x, 500, 1);
    EXPECT_NEAR(fade->Bounds().Centre().y, 500, 1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);

    PlaceBelowPanel(60);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
    EXPECT_FLOAT_EQ(label->DrawColor().a, 1);
    PlaceBelowPanel(20);
    // Half of the 40-pixel fadeDistance. The tolerance of 0.03 allows for about one pixel of error
    // in the measured bounds.
    EXPECT_NEAR(fade->Visibility(), 0.5f, 0.03f);
    EXPECT_NEAR(label->DrawColor().a, 0.5f, 0.03f);
    PlaceBelowPanel(0);
    EXPECT_FLOAT_EQ(fade->Visibility(), 0);
    // Overlapping by 30 pixels counts as a gap of 0, so the result stays at 0 and does not go
    // negative.
    PlaceBelowPanel(-30);
    EXPECT_FLOAT_EQ(label->DrawColor().a, 0);

    // A panel that shows nothing is no obstacle.
    panel->color.a = 0;
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
}

TEST_F(WorldLabelFadeTest, GivesWayToTheEdgesOutsideTheSafeArea) {
    // With the panel transparent, the screen edges are the one thing left to fade the label.
    panel->color.a = 0;
    world.GetScene().Find("Ui")->GetComponent<Canvas>()->safeInsetMin = {0, 300};
    label->GetTransform().SetPosition({0, -1.5f});  // its bottom some 30 pixels above 300
    world.Frames(1);
    EXPECT_GT(fade->Visibility(), 0);
    EXPECT_LT(fade->Visibility(), 1);
    // The label's centre is now at 500 - 220 = 280, inside the 300-pixel strip.
    label->GetTransform().SetPosition({0, -2.2f});
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 0);
}

TEST_F(WorldLabelFadeTest, FollowsAnInterfaceTextAsItChanges) {
    panel->color.a = 0;
    SceneObject& line = world.GetScene().CreateObject("Line", world.GetScene().Find("Ui"));
    // The box spans x from 0 to 10 at the left edge, far from the label. What counts is the extent
    // of the text, which may run past its box.
    line.AddComponent<UiRect>()->Pin({0, 0.5f}, {0, 0}, {10, 40});
    Text* text = line.AddComponent<Text>();
    text->alignment = Text::Alignment::MiddleLeft;
    text->fontSize = 30;
    text->text = "ab";
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
    // The same box, but a line long enough to run under the label in the middle.
    text->text = "a long line of text that runs on and on under the label";
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 0);
    text->text = "ab";
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
}

TEST_F(WorldLabelFadeTest, ACoverOfTheWholeScreenIsNoObstacle) {
    panel->Object().GetComponent<UiRect>()->Stretch();
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
    // One pixel short of the whole screen it is an ordinary panel.
    panel->Object().GetComponent<UiRect>()->Stretch(0.5f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 0);
}

TEST_F(WorldLabelFadeTest, AHiddenInterfaceIsNoObstacle) {
    // The label starts out faded by the panel, so the 1 below can come only from hiding the
    // interface.
    PlaceBelowPanel(0);
    EXPECT_FLOAT_EQ(fade->Visibility(), 0);
    UiModule::SetInterfaceHidden(true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
}

TEST_F(WorldLabelFadeTest, OfTwoLabelsOnTopOfEachOtherTheLaterOneGivesWay) {
    SceneObject& second = world.GetScene().CreateObject("Second");
    Text* text = second.AddComponent<Text>();
    text->text = "another";
    text->fontSize = 0.3f;
    WorldLabelFade* later = second.AddComponent<WorldLabelFade>();
    // Ten pixels right and five up from the first label, so the two overlap.
    second.GetTransform().SetPosition({0.1f, 0.05f});
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 1);
    EXPECT_FLOAT_EQ(later->Visibility(), 0);
    // Once the first one has gone under the interface the second may show.
    label->GetTransform().SetPosition({0, 4.5f});
    world.Frames(1);
    EXPECT_FLOAT_EQ(fade->Visibility(), 0);
    EXPECT_FLOAT_EQ(later->Visibility(), 1);
}

}  // namespace
}  // namespace platform
