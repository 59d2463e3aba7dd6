/*
 * Checks that a StealthSwitch follows its HUD's stealth mode in text and colours. The scene is
 * built by hand: a test wires the component's pointers, runs frames and then reads what the
 * display holds.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage/Hud.h"
#include "stage/StealthSwitch.h"

using namespace platform;
using Dusklore::Hud;
using Dusklore::StealthSwitch;

namespace {

// Compares channel by channel, so a failure shows which one differs, with the small rounding
// tolerance of EXPECT_FLOAT_EQ.
void ExpectColor(const Color& got, const Color& want) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

TEST(StealthSwitchTest, ShowsTheHudsStealthModeByWordPlateAndIcon) {
    testkit::TestWorld world;
    Scene& scene = world.NewScene();
    Hud* hud = scene.CreateObject("Hud").AddComponent<Hud>();
    SceneObject& toggle = scene.CreateObject("Toggle");
    auto* look = toggle.AddComponent<StealthSwitch>();
    look->hud = hud;
    look->plate = toggle.AddComponent<Image>();
    look->icon = scene.CreateObject("Icon", &toggle).AddComponent<Image>();
    look->state = scene.CreateObject("State", &toggle).AddComponent<Text>();
    world.Frames(1);
    EXPECT_EQ(look->state->text, "off");
    ExpectColor(look->plate->color, look->offColor);
    ExpectColor(look->icon->color, look->iconOffColor);

    // The mode is set directly here and toggled below, so both ways of changing it must reach the
    // display by the next frame.
    hud->SetTurtle(true);
    world.Frames(1);
    EXPECT_EQ(look->state->text, "on");
    ExpectColor(look->plate->color, look->onColor);
    ExpectColor(look->icon->color, look->iconOnColor);

    hud->ToggleTurtle();
    world.Frames(1);
    EXPECT_EQ(look->state->text, "off");
    ExpectColor(look->plate->color, look->offColor);
}

// Only the text is wired; the hud, plate and icon are left as the component made them.
TEST(StealthSwitchTest, WithoutAHudOrDisplaysItShowsOffAndDoesNothingElse) {
    testkit::TestWorld world;
    SceneObject& toggle = world.NewScene().CreateObject("Toggle");
    auto* look = toggle.AddComponent<StealthSwitch>();
    look->state = toggle.AddComponent<Text>();
    world.Frames(2);
    EXPECT_EQ(look->state->text, "off");
}

}  // namespace
