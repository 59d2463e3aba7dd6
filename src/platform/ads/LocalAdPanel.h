#pragma once

#include <functional>
#include <string>

namespace platform {

class Scene;
class SceneObject;
class Text;

// The full-screen picture of a test ad: a labelled panel over everything else on the screen,
// with the placement, a countdown and, once allowed, a button that closes the ad early. It is
// made of ordinary interface objects in the scene that is live while the ad shows.
class LocalAdPanel {
  public:
    // Draws above every canvas of the game, transition covers included.
    static constexpr int kSortingOrder = 1000;

    // Builds the panel in `scene`. `onClose` runs when the close button is pressed.
    LocalAdPanel(Scene& scene, const std::string& placementId, bool rewarded,
                 std::function<void()> onClose);
    LocalAdPanel(const LocalAdPanel&) = delete;
    LocalAdPanel& operator=(const LocalAdPanel&) = delete;
    // Destroys the panel's objects unless their scene is already gone.
    ~LocalAdPanel();

    // `secondsLeft` of the ad; whether the close button is offered.
    void Show(float secondsLeft, bool canClose);
    // The scene is being unloaded with the panel in it: forget the objects.
    void Forget() { root_ = nullptr; }
    SceneObject* Root() const { return root_; }

  private:
    SceneObject* root_ = nullptr;
    Text* countdown_ = nullptr;
    SceneObject* close_ = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace platform
