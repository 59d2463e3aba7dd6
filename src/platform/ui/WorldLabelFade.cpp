#include "platform/ui/WorldLabelFade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawRanges.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiModule.h"

namespace platform {
namespace {
// Measuring needs the font's metrics only, never a texture, so it does without a renderer.
FontLibrary& MeasuringFonts() {
    static FontLibrary fonts(nullptr);
    return fonts;
}

// Every label of this kind in creation order, which is scene order; kept here so that a label
// finds the earlier ones without walking the scene each frame.
std::vector<WorldLabelFade*>& Labels() {
    static std::vector<WorldLabelFade*> labels;
    return labels;
}

// The interface's rects as the first label of a frame found them: every label of the scene
// gives way to the same interface, and walking the canvases once a label was most of a
// label's cost.
struct FrameInterface {
    const Scene* scene = nullptr;
    std::int64_t frame = -1;
    std::vector<ScreenRect> rects;
};
FrameInterface& SharedInterface() {
    static FrameInterface shared;
    return shared;
}
}  // namespace

WorldLabelFade::WorldLabelFade() {
    Labels().push_back(this);
}

WorldLabelFade::~WorldLabelFade() {
    std::erase(Labels(), this);
}

ScreenRect WorldLabelFade::TextBounds::Of(FontLibrary& fonts, const Text& text,
                                          const ScreenRect& box, float scale) {
    Measured& m = measured_[&text];
    const int alignment = static_cast<int>(text.alignment);
    if (m.text != text.text || m.fontSize != text.fontSize || m.alignment != alignment ||
        m.box.width != box.width || m.box.height != box.height || m.scale != scale) {
        m = {text.text, text.fontSize, alignment,
             box,       scale,         TextLayout::Of(fonts, text, box, scale).bounds};
        return m.bounds;
    }
    // A layout goes wherever its box goes: a box that only moved needs no measuring.
    ScreenRect moved = m.bounds;
    moved.x += box.x - m.box.x;
    moved.y += box.y - m.box.y;
    return moved;
}

void WorldLabelFade::Describe(ClassBuilder<WorldLabelFade>& d) {
    d.Field("fadeDistance", &WorldLabelFade::fadeDistance, DrawRanges::WorldSize());
}

void WorldLabelFade::Awake() {
    label_ = GetComponent<Text>();
}

std::vector<ScreenRect> WorldLabelFade::InterfaceRects(const Scene& scene, FontLibrary& fonts,
                                                       TextBounds* remembered) {
    std::vector<ScreenRect> rects;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    for (const Canvas* canvas : UiModule::CanvasesInDrawOrder(scene)) {
        const float scale = canvas->ScaleFactor();
        // The strips outside the safe area may be under a notch or the system's bars.
        const ScreenRect safe = canvas->SafeRect();
        const ScreenRect strips[] = {{0, 0, safe.x, height},
                                     {0, 0, width, safe.y},
                                     {safe.Right(), 0, width - safe.Right(), height},
                                     {0, safe.Top(), width, height - safe.Top()}};
        for (const ScreenRect& strip : strips) {
            if (strip.width > 0 && strip.height > 0) rects.push_back(strip);
        }
        for (const Graphic* g : canvas->Object().GetComponentsInChildren<Graphic>()) {
            if (!g->Enabled() || g->DrawColor().a <= 0) continue;
            const ScreenRect rect = UiLayout::RectOf(g->Object());
            if (dynamic_cast<const Image*>(g)) {
                // A cover over the whole screen is drawn over every label anyway; giving way
                // to it would only make the labels pop in as it goes.
                if (rect.x <= 0 && rect.y <= 0 && rect.Right() >= width && rect.Top() >= height)
                    continue;
                if (rect.width > 0 && rect.height > 0) rects.push_back(rect);
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                const ScreenRect drawn = remembered
                                             ? remembered->Of(fonts, *text, rect, scale)
                                             : TextLayout::Of(fonts, *text, rect, scale).bounds;
                if (drawn.width > 0) rects.push_back(drawn);
            }
        }
    }
    return rects;
}

float WorldLabelFade::Gap(const ScreenRect& a, const ScreenRect& b) {
    const float dx = std::max({0.0f, a.x - b.Right(), b.x - a.Right()});
    const float dy = std::max({0.0f, a.y - b.Top(), b.y - a.Top()});
    return std::sqrt(dx * dx + dy * dy);
}

void WorldLabelFade::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!label_ || !camera) return;
    const Vector2 at = camera->WorldToScreen(GetTransform().Position());
    FontLibrary& fonts = MeasuringFonts();
    bounds_ = ownText_.Of(fonts, *label_, {at.x, at.y, 0, 0}, 1.0f / camera->UnitsPerPixel());

    FrameInterface& shared = SharedInterface();
    if (shared.scene != &GetScene() || shared.frame != Time::FrameCount()) {
        shared.rects = InterfaceRects(GetScene(), fonts, &interfaceTexts_);
        shared.scene = &GetScene();
        shared.frame = Time::FrameCount();
    }
    std::vector<ScreenRect> others = shared.rects;
    for (const WorldLabelFade* earlier : Labels()) {
        if (earlier == this) break;
        if (&earlier->GetScene() == &GetScene() && earlier->IsActiveAndEnabled() &&
            earlier->visibility_ > 0)
            others.push_back(earlier->bounds_);
    }
    float gap = fadeDistance;
    for (const ScreenRect& other : others) gap = std::min(gap, Gap(bounds_, other));
    visibility_ = fadeDistance > 0 ? math::Clamp01(gap / fadeDistance) : (gap > 0 ? 1.0f : 0.0f);
    label_->SetTint({1, 1, 1, visibility_});
}

}  // namespace platform
