#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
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

TEST_F(ButtonTest, AHiddenInterfaceTakesNoPress) {
    UiModule::SetInterfaceHidden(true);
    EXPECT_EQ(UiModule::ButtonAt({50, 50}), nullptr);
    EXPECT_FALSE(UiModule::PointerPressed({50, 50}));
    UiModule::SetInterfaceHidden(false);
    EXPECT_TRUE(UiModule::PointerPressed({50, 50}));
    EXPECT_EQ(menus_, 1);
}

// Reads how many presses "Play" had when the components' frame hooks run.
struct PressProbe : Component {
    void Update() override { seen.push_back(*presses); }
    const int* presses = nullptr;
    std::vector<int> seen;
};

struct PointerCase {
    const char* name;
    bool touchScreen;
    InputEvent::Kind down, move, up;
};

class PlayersPointer : public ButtonTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PlayersPointer, PressesAButtonOnATapOnItBeforeTheFrameHooksOfTheLift) {
    const PointerCase& c = GetParam();
    auto& input = world_.GetEngine().AddModule<InputModule>();
    input.SetTouchSupported(c.touchScreen);
    auto* probe = world_.GetScene().CreateObject("Probe").AddComponent<PressProbe>();
    probe->presses = &plays_;
    const auto send = [&](InputEvent::Kind kind, float x) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = 150;
        input.Deliver(e);
        world_.Frames(1);
    };
    // A tap that wanders within the button.
    send(c.down, 150);
    send(c.move, 160);
    send(c.up, 160);
    // Down on it, up off it; down off it, up on it; neither is a tap on it.
    send(c.down, 150);
    send(c.up, 600);
    send(c.down, 600);
    send(c.up, 150);
    EXPECT_EQ(probe->seen, (std::vector<int>{0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(menus_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, PlayersPointer,
    ::testing::Values(PointerCase{"Mouse", false, InputEvent::Kind::MouseDown,
                                  InputEvent::Kind::MouseMove, InputEvent::Kind::MouseUp},
                      PointerCase{"Finger", true, InputEvent::Kind::TouchDown,
                                  InputEvent::Kind::TouchMove, InputEvent::Kind::TouchUp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
