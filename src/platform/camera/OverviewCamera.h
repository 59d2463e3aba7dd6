#pragma once

#include <optional>

#include "platform/camera/SceneBounds.h"
#include "platform/core/EngineModule.h"

namespace platform {

// Shows the whole scene: once a frame, after the camera rig and the late frame hooks (where
// follow cameras and anything else move the main camera), it puts the main camera upright
// over the scene's bounds (see SceneBounds) with a lens that holds them at the screen's shape,
// kMargin of their longer side left free all round. The bounds are measured as each scene
// loads, so the view holds still while things move in it. Add it after the camera rig.
class OverviewCamera : public EngineModule {
  public:
    // With a picture size, each scene that loads also sets the screen (an off-screen one: a
    // window reports its own) to the bounds' shape, `longSide` pixels along their longer side.
    explicit OverviewCamera(std::optional<int> longSide = std::nullopt);

    // Of the bounds' longer side, left free round them.
    static constexpr float kMargin = 0.04f;
    // A view never shows less than this many world units across either way.
    static constexpr float kMinimumSpan = 1;

    struct View {
        Vector2 centre;
        // Half the view's height in world units, as a camera's orthographic size.
        float orthographicSize = 0;
    };
    // The view of `bounds` on a screen `aspect` (width over height) wide.
    static View Framing(const SceneBounds& bounds, float aspect);
    // A picture of `bounds` and their margin, `longSide` pixels along the longer side.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static Size PictureSize(const SceneBounds& bounds, int longSide);

    // The bounds measured for the scene now shown; none when it has nothing to frame.
    const std::optional<SceneBounds>& Bounds() const { return bounds_; }

    void SceneLoaded(Scene& scene) override;
    void LateFrame() override;

  private:
    std::optional<int> longSide_;
    std::optional<SceneBounds> bounds_;
};

}  // namespace platform
