/*
 * Computes ring bursts from the clock instead of storing particles: a query works out which bursts
 * are alive and where their points are. The light provider and the debug label both go through
 * that one calculation, so they agree for a given time. Nothing appears until Start has recorded
 * the start time.
 */
#include "demo/DemoBurst.h"

#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/RenderSources.h"

namespace testkit {

using namespace platform;

void DemoBurst::Describe(ClassBuilder<DemoBurst>& d) {
    d.Field("count", &DemoBurst::count);
    d.Field("speed", &DemoBurst::speed);
    d.Field("lifetime", &DemoBurst::lifetime);
    d.Field("delay", &DemoBurst::delay);
    d.Field("repeat", &DemoBurst::repeat);
    d.Field("size", &DemoBurst::size);
    d.Field("lightRadius", &DemoBurst::lightRadius);
    d.Field("color", &DemoBurst::color);
    d.Field("debugText", &DemoBurst::debugText);
}

void DemoBurst::Start() {
    startTime_ = Time::GameTime();
    started_ = true;
}

void DemoBurst::OnEnable() {
    // The callback captures this, so OnDisable must remove it before the component goes away.
    provider_ = RenderSources::AddLightProvider([this](std::vector<LightPoint>& out) {
        for (const LightPoint& p : PointsAt(Time::GameTime())) out.push_back(p);
    });
}

void DemoBurst::OnDisable() {
    RenderSources::Remove(provider_);
    provider_ = 0;
}

std::vector<LightPoint> DemoBurst::PointsAt(double now) const {
    std::vector<LightPoint> out;
    if (!started_ || lifetime <= 0 || count <= 0) return out;
    const double sinceFirst = now - startTime_ - delay;
    if (sinceFirst < 0) return out;
    // Every burst still alive: the latest one and those before it within one lifetime.
    const double latest = repeat > 0 ? std::floor(sinceFirst / repeat) : 0;
    // With the defaults, 2.3 seconds after the first burst latest is 2: bursts 2 and 1 have ages
    // 0.3 and 1.3, and burst 0 at 2.3 ends the loop, giving 96 points.
    for (double k = latest; k >= 0; --k) {
        const float age = static_cast<float>(sinceFirst - k * (repeat > 0 ? repeat : 0));
        if (age >= lifetime) break;
        const float fade = 1 - age / lifetime;
        for (int i = 0; i < count; ++i) {
            // 360.0f makes this a float division; 48 points stand 7.5 degrees apart.
            const Vector2 direction = Vector2::Rotate({1, 0}, 360.0f * i / count);
            LightPoint p;
            p.position = GetTransform().Position() + direction * (speed * age);
            p.size = size;
            p.lightRadius = lightRadius;
            p.color = {color.r, color.g, color.b, color.a * fade};
            out.push_back(p);
        }
        if (repeat <= 0) break;
    }
    return out;
}

void DemoBurst::OnDebugOverlay(DebugOverlay& overlay) {
    if (!debugText) return;
    overlay.Label("Light points: " + std::to_string(PointsAt(Time::GameTime()).size()), 30,
                  Color::White());
}

}  // namespace testkit
