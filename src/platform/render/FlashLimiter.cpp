#include "platform/render/FlashLimiter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

struct LimiterState {
    bool enabled = false;
    bool started = false;
    FlashLimiter::Levels shown{};
};

LimiterState& State() {
    return Services::Get<LimiterState>();
}

// A light point's strength: how much of full light it gives, by its colour's brightness.
float Strength(const LightPoint& l) {
    return std::max({l.color.r, l.color.g, l.color.b}) * l.color.a;
}

struct Window {
    Vector2 min;
    Vector2 max;
};

Window WindowAt(int i, int j, Vector2 centre, Vector2 view) {
    const Vector2 origin = centre - view * 0.5f;
    const Vector2 size = view * 0.5f;
    const Vector2 at{origin.x + view.x * 0.25f * i, origin.y + view.y * 0.25f * j};
    return {at, at + size};
}

// The part of a disc's area inside a window, by its bounding square (cheap and close enough
// for deciding how much light a window holds).
float Overlap(const LightPoint& l, const Window& w) {
    const float r = l.lightRadius;
    const float x =
        std::max(0.0f, std::min(l.position.x + r, w.max.x) - std::max(l.position.x - r, w.min.x));
    const float y =
        std::max(0.0f, std::min(l.position.y + r, w.max.y) - std::max(l.position.y - r, w.min.y));
    return x * y * (math::kPi / 4);
}

}  // namespace

void FlashLimiter::SetEnabled(bool on) {
    LimiterState& s = State();
    if (s.enabled != on) s.started = false;
    s.enabled = on;
}

bool FlashLimiter::Enabled() {
    return State().enabled;
}

FlashLimiter::Levels FlashLimiter::WindowLevels(const std::vector<LightPoint>& lights,
                                                Vector2 centre, Vector2 viewSize) {
    Levels levels{};
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const Window w = WindowAt(i, j, centre, viewSize);
            const float area = (w.max.x - w.min.x) * (w.max.y - w.min.y);
            float lit = 0;
            for (const LightPoint& l : lights) lit += Strength(l) * Overlap(l, w);
            levels[i * kSteps + j] = area > 0 ? std::min(1.0f, lit / area) : 0;
        }
    }
    return levels;
}

void FlashLimiter::Limit(std::vector<LightPoint>& lights, float seconds) {
    LimiterState& s = State();
    if (!s.enabled) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float height = camera->orthographicSize * 2;
    const float aspect = static_cast<float>(Screen::Width()) / std::max(1, Screen::Height());
    const Vector2 view{height * aspect, height};
    const Vector2 centre = camera->GetTransform().Position();
    const Levels wanted = WindowLevels(lights, centre, view);
    if (!s.started) {
        // Switching it on (or the first frame) is no flash: start from what is there.
        s.shown = wanted;
        s.started = true;
        return;
    }
    const float rise = kRisePerSecond * std::max(0.0f, seconds);
    Levels scale{};
    for (int k = 0; k < kSteps * kSteps; ++k) {
        const float allowed = std::min(wanted[k], s.shown[k] + rise);
        scale[k] = wanted[k] > 0 ? allowed / wanted[k] : 1;
        s.shown[k] = allowed;
    }
    // A light is held back as much as the most held-back window it shines into.
    for (LightPoint& l : lights) {
        float factor = 1;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                if (Overlap(l, WindowAt(i, j, centre, view)) > 0)
                    factor = std::min(factor, scale[i * kSteps + j]);
            }
        }
        l.color.a *= factor;
    }
}

}  // namespace platform
