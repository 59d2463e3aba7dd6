/*
 * Checks the overlay's text at two levels: how labels stack on a bare overlay, and how text gets
 * from an active component's callback through a drawn frame to the pixels. The second part adds
 * the render module before running a frame, since both the lines and the pixels are read back from
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/RenderModule.h"

namespace platform {
namespace {

class OverlayWriter : public Component {
  public:
    std::string text = "Speed: 0.5";
    void OnDebugOverlay(DebugOverlay& overlay) override {
        overlay.Label(text, 40, Color::White());
        overlay.Label("0.10 -0.98", 40, Color::White());
    }
};

TEST(DebugOverlay, LinesStackDownFromTheTopLeft) {
    DebugOverlay overlay;
    overlay.Label("first", 40, Color::White());
    overlay.Label("second", 20, Color::White());
    // A font size of 0 is raised to 1, so the line still takes its place below the others.
    overlay.Label("tiny", 0, Color::White());
    ASSERT_EQ(overlay.Lines().size(), 3u);
    EXPECT_FLOAT_EQ(overlay.Lines()[0].top, DebugOverlay::kMargin);
    EXPECT_GT(overlay.Lines()[1].top, overlay.Lines()[0].top + 40);
    EXPECT_GT(overlay.Lines()[2].top, overlay.Lines()[1].top + 20);
    EXPECT_EQ(overlay.Lines()[2].fontSize, 1);
    // Clearing must also bring the next line's top back to the margin, or new text would start
    // below where the old text ended.
    overlay.Clear();
    overlay.Label("again", 10, Color::White());
    EXPECT_FLOAT_EQ(overlay.Lines()[0].top, DebugOverlay::kMargin);
}

TEST(DebugOverlay, ActiveComponentsWriteEachDrawnFrame) {
    testkit::TestWorld world;
    Screen::SetSize(400, 300);
    auto& render = world.GetEngine().AddModule<RenderModule>();
    Scene& scene = world.NewScene();
    SceneObject& object = scene.CreateObject("Player");
    object.AddComponent<OverlayWriter>();
    world.Frames(1);
    ASSERT_EQ(render.Overlay().Lines().size(), 2u);
    EXPECT_EQ(render.Overlay().Lines()[0].text, "Speed: 0.5");
    // White text lands in the top-left corner of an otherwise black frame.
    float brightest = 0;
    // PixelAt counts y from the bottom, so the top 50 rows are 250 to 299. The text is white, so
    // the red channel alone can tell it from the black frame.
    for (int y = 300 - 50; y < 300; ++y) {
        for (int x = 0; x < 150; ++x) brightest = std::max(brightest, render.PixelAt(x, y).r);
    }
    EXPECT_GT(brightest, 0.9f);

    // Nobody writes in the next frame, so the empty list shows that old lines go even when no new
    // ones replace them.
    object.SetActive(false);
    world.Frames(1);
    EXPECT_TRUE(render.Overlay().Lines().empty());
}

}  // namespace
}  // namespace platform
