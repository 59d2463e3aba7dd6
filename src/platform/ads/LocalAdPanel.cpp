/*
 * Builds the test ad's picture from interface objects under one root and keeps its countdown and
 * close button up to date. The constructor makes all the objects at once, with the countdown blank
 * and the button hidden. Show then fills in both and is called again as time passes. The
 * destructor removes the picture by destroying the root.
 */
#include "platform/ads/LocalAdPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.12f, 0.97f};
constexpr Color kFrame{0.95f, 0.75f, 0.2f, 1};
constexpr Color kCard{0.12f, 0.14f, 0.22f, 1};
constexpr Color kTextColour{0.92f, 0.94f, 1, 1};
constexpr Color kMuted{0.6f, 0.65f, 0.78f, 1};

SceneObject& Box(Scene& scene, SceneObject& parent, const char* name, Vector2 at, Vector2 size,
                 Color colour) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<UiRect>()->Pin({0.5f, 0.5f}, at, size);
    o.AddComponent<Image>()->color = colour;
    return o;
}

Text& Label(Scene& scene, SceneObject& parent, const char* name, Vector2 at, float size,
            const std::string& text, Color colour) {
    SceneObject& o = scene.CreateObject(name, &parent);
    // The height follows the font size: 52 gives 72.8.
    o.AddComponent<UiRect>()->Pin({0.5f, 0.5f}, at, {1000, size * 1.4f});
    Text* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = colour;
    return *t;
}

}  // namespace

LocalAdPanel::LocalAdPanel(Scene& scene, const std::string& placementId, bool rewarded,
                           std::function<void()> onClose) {
    SceneObject& root = scene.CreateObject("Test Ad");
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = &root;
    SceneObject& backdrop = scene.CreateObject("Backdrop", &root);
    backdrop.AddComponent<Image>()->color = kBackdrop;
    // Taps on the panel land on it and not on the game under it.
    backdrop.AddComponent<Button>();

    // The frame is 880 units across and the card 860 around the same point, which leaves a 10-unit
    // edge on each side.
    Box(scene, root, "Frame", {0, 120}, {880, 880}, kFrame);
    SceneObject& card = Box(scene, root, "Card", {0, 120}, {860, 860}, kCard);
    Label(scene, card, "Badge", {0, 330}, 52, "TEST AD", kFrame);
    Label(scene, card, "Kind", {0, 200}, 56, rewarded ? "Rewarded video" : "Video", kTextColour);
    Label(scene, card, "Placement", {0, 110}, 36, "placement \"" + placementId + "\"", kMuted);
    countdown_ = &Label(scene, card, "Countdown", {0, -60}, 160, "", kTextColour);
    Label(scene, card, "Note", {0, -280}, 34,
          rewarded ? "Watch to the end for the reward" : "No network: a local test ad", kMuted);

    SceneObject& close = Box(scene, root, "Close", {0, -520}, {440, 130}, {0.2f, 0.22f, 0.3f, 1});
    close.AddComponent<Button>()->onClick.AddListener(std::move(onClose));
    Label(scene, close, "Label", {0, 0}, 52, rewarded ? "Close" : "Skip", kTextColour);
    close.SetActive(false);
    close_ = &close;
}

LocalAdPanel::~LocalAdPanel() {
    // root_ is a plain pointer, so Forget has to come before an unloading scene frees the objects;
    // the null test then skips the rest.
    if (root_ && !root_->IsDestroyed()) root_->GetScene().Destroy(*root_);
}

void LocalAdPanel::Show(float secondsLeft, bool canClose) {
    // Rounded up, so 7.2 seconds read as 8 and the count reaches 0 only when no time is left.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    // The text is rewritten only when the whole second changes. shownSeconds_ starts at -1, which
    // no count can equal, so the first call writes.
    if (seconds != shownSeconds_) {
        countdown_->text = std::to_string(seconds);
        shownSeconds_ = seconds;
    }
    if (close_->ActiveSelf() != canClose) close_->SetActive(canClose);
}

}  // namespace platform
