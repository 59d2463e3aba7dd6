#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

// Two buttons on a 1080 x 1920 screen: "Play" in the bottom-left 200 x 200 corner, and "Menu",
// drawn later, in the bottom-left 100 x 100 corner over it.
class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() {
        SceneObject& canvas = world_.NewScene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        play_ = AddButton(canvas, "Play", 200, plays_);
        menu_ = AddButton(canvas, "Menu", 100, menus_);
    }
    Button* AddButton(SceneObject& canvas, const char* name, float size, int& counter) {
        SceneObject& o = world_.GetScene().CreateObject(name, &canvas);
        o.AddComponent<UiRect>()->Pin({0, 0}, {0, 0}, {size, size});
        auto* b = o.AddComponent<Button>();
        b->onClick.AddListener([&counter] { ++counter; });
        return b;
    }

    testkit::TestWorld world_;
    int plays_ = 0;
    int menus_ = 0;
    Button* play_ = nullptr;
    Button* menu_ = nullptr;
};

TEST_F(ButtonTest, PointerPressesTheTopMostButtonUnderIt) {
    EXPECT_TRUE(UiModule::PointerPressed({50, 50}));
    EXPECT_EQ(menus_, 1);
    EXPECT_EQ(plays_, 0);
    EXPECT_TRUE(UiModule::PointerPressed({150, 150}));
    EXPECT_EQ(plays_, 1);
    // Outside both: nothing takes it, so the touch can go on to the game.
    EXPECT_FALSE(UiModule::PointerPressed({500, 500}));
    EXPECT_EQ(plays_ + menus_, 2);
}

TEST_F(ButtonTest, HiddenOrNotInteractableButtonsLetThePressThrough) {
    menu_->Object().SetActive(false);
    EXPECT_TRUE(UiModule::PointerPressed({50, 50}));
    EXPECT_EQ(plays_, 1);
    play_->interactable = false;
    EXPECT_FALSE(UiModule::PointerPressed({50, 50}));
    EXPECT_FALSE(play_->Press());
    EXPECT_EQ(plays_, 1);
    EXPECT_EQ(menus_, 0);
}

}  // namespace
}  // namespace platform
