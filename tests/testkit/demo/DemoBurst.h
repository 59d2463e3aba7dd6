#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/WorldShape.h"

namespace testkit {

// Demo: a ring of `count` light points bursting from the object's position, the first one
// `delay` seconds of game time after the component starts and then one every `repeat`
// seconds (0: only one). Each point flies outward at `speed` units a second and fades out
// over `lifetime` seconds. With `debugText` set it writes the number of live points on the
// debug overlay.
class DemoBurst : public platform::Component {
  public:
    int count = 48;
    float speed = 1.5f;
    float lifetime = 1.6f;
    float delay = 0;
    float repeat = 1;
    float size = 0.15f;
    float lightRadius = 0.9f;
    platform::Color color{0.55f, 0.8f, 1, 1};
    bool debugText = false;

    static void Describe(platform::ClassBuilder<DemoBurst>& d);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDebugOverlay(platform::DebugOverlay& overlay) override;

    // The points alive at game time `now`.
    std::vector<platform::LightPoint> PointsAt(double now) const;

  private:
    double startTime_ = 0;
    bool started_ = false;
    int provider_ = 0;
};

}  // namespace testkit
