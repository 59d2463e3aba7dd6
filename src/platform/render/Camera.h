#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// An orthographic camera looking down at the plane z = 0. `orthographicSize` is half the
// view's height in world units; the width follows the screen's aspect. The first enabled
// camera of the scene, or the one marked main, is the main camera.
class Camera : public Component {
  public:
    float orthographicSize = 5;
    bool isMain = true;
    Color backgroundColor = Color::Black();

    static void Describe(ClassBuilder<Camera>& d);
    static Camera* Main();

    // WorldToScreen for many points: the camera's turn and the screen's size worked out once,
    // the sum the very same.
    class ScreenMapping {
      public:
        explicit ScreenMapping(const Camera& camera);
        Vector2 operator()(Vector2 world) const {
            const Vector2 d = world - position_;
            const Vector2 local = Vector2{d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_} / upp_;
            return {local.x + halfWidth_, local.y + halfHeight_};
        }
        // The mapping that puts `world` where this one puts `world + by`.
        ScreenMapping Shifted(Vector2 by) const {
            ScreenMapping shifted = *this;
            shifted.position_ = position_ - by;
            return shifted;
        }

      private:
        Vector2 position_;
        float cos_;
        float sin_;
        float upp_;
        float halfWidth_;
        float halfHeight_;
    };

    // Screen positions are pixels from the bottom-left corner of the screen.
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // Half the view's width in world units.
    float HalfWidth() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
