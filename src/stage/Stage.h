#pragma once

#include <string>

#include "platform/core/Component.h"
#include "progress/Achievement.h"

namespace Dusklore {

class BadgeCollected;
class Hud;
class IAdManager;
class StageData;
class Transitioner;

// The stage controller, one per scene: ties the scene to its progress record (found by the
// scene's name; menu and credits have none), starts and ends the stage, and is the one place
// that changes the scene, always after saving the record and always through a transition.
// Pausing sets the global time scale to 0, which outlives the scene.
class Stage : public platform::Component {
  public:
    // Required wherever the scene is reloaded or left.
    Transitioner* transitioner = nullptr;
    // The scene NextStage loads; "Credits" leads through the slow ending.
    std::string nextScene;
    BadgeCollected* badgeCollected = nullptr;
    Hud* hud = nullptr;
    IAdManager* AdManager = nullptr;

    static void Describe(platform::ClassBuilder<Stage>& d);

    void Awake() override;
    void Start() override;

    bool IsPaused() const { return isPaused_; }
    // The record of this stage inside the progress tree; null without one.
    StageData* GetStageData() const { return stageData; }

    // Resumes normal time and reloads the scene behind a black cover at once.
    void Restart();
    // Saves the record and reloads the scene: covered in `transitionTrigger` after `wait`
    // seconds, loaded 1.5 s after that.
    void Reload(const std::string& transitionTrigger, float wait);
    void LoadStage(const std::string& stageName);
    // Saves the record and moves on to `nextScene` (white cover after `wait` seconds, loaded
    // 2 s later); towards "Credits" the ending runs after 10 s whatever `wait` says. The time
    // scale is left alone, so while paused the transition does not advance.
    void NextStage(float wait);
    void Pause();
    void Resume();
    // The finish: stops the timer, keeps the best time (9999 s without a HUD), attempts the
    // Time badge, marks the stage completed and moves on after 3 s.
    void StageComplete();
    // Attempts the record's badges of `kind` with `data`; pops the badge up on every success,
    // also for a badge earned in an earlier run.
    void AttemptAchievement(Achievement::KIND kind, float data);
    // `speed` is the player's, for the HUD's stealth gauge.
    void SetSpeed(float speed);
    // Pauses and opens the ad menu; nothing without an ad manager.
    void ShowAdMenu();

  private:
    void SaveStageData();
    void showInterstitualAd();
    bool canChangeScene(const std::string& scene) const;

    StageData* stageData = nullptr;
    bool isPaused_ = false;
    // Set once NextStage has saved the record on the way out.
    bool movingOn_ = false;
};

}  // namespace Dusklore
