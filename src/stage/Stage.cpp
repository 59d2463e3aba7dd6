/*
 * Awake finds the scene's record and counts the attempt; Start offers the interstitial, fades the
 * sound in and starts the HUD's timer. Restart ends in Reload, while LoadStage and StageComplete
 * end in NextStage. Both of these save the record, check that the change is possible and then run
 * one of the transitioner's sequences on this component. The pause state lives in two places, the
 * global time scale and isPaused_, which are set together wherever either changes.
 */
#include "stage/Stage.h"

#include "platform/audio/AudioModule.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "player/AudioBehaviourExtensions.h"
#include "progress/DataManager.h"
#include "stage/BadgeCollected.h"
#include "stage/Hud.h"
#include "stage/IAdManager.h"
#include "stage/Transitioner.h"

namespace Dusklore {

using platform::Log;
using platform::Time;
using KIND = Achievement::KIND;

namespace {
const std::string kCreditsScene = "Credits";
constexpr float kEndingWait = 10;
constexpr float kFinishWait = 3;
// The finishing time when there is no HUD to measure one; a later run with a smaller time replaces
// it.
constexpr float kNoFinishTime = 9999;
constexpr float kListenerFadeSeconds = 1;

std::string KindName(KIND kind) {
    switch (kind) {
        case KIND::Friend:
            return "Friend";
        case KIND::Time:
            return "Time";
        case KIND::Secret:
            return "Secret";
        case KIND::Any:
            return "Any";
    }
    // A value that none of the cases names is logged as its number.
    return std::to_string(static_cast<int>(kind));
}
}  // namespace

void Stage::Describe(platform::ClassBuilder<Stage>& d) {
    d.Field("transitioner", &Stage::transitioner);
    d.SceneName("nextScene", &Stage::nextScene);
    d.Field("badgeCollected", &Stage::badgeCollected);
    d.Field("hud", &Stage::hud);
    d.Field("AdManager", &Stage::AdManager);
    d.Operation("Restart", &Stage::Restart);
    d.Operation("LoadStage", &Stage::LoadStage);
    d.Operation("NextStage", &Stage::NextStage);
    d.Operation("Pause", &Stage::Pause);
    d.Operation("Resume", &Stage::Resume);
    d.Operation("StageComplete", &Stage::StageComplete);
    d.Operation("SetSpeed", &Stage::SetSpeed);
    d.Operation("ShowAdMenu", &Stage::ShowAdMenu);
}

void Stage::Awake() {
    platform::Device::KeepScreenAwake();
    stageData = DataManager::GetStageData(GetScene().Name());
    if (!stageData) return;
    // Counts every start of the scene, reloads included, as each one runs Awake again.
    stageData->attempts += 1;
    // Reaching a stage is saved at once; later attempts wait for the next scene change.
    if (!stageData->enabled) {
        stageData->enabled = true;
        SaveStageData();
    }
    DataManager::SetCurrentLevel(stageData->level);
    // The highest level is only raised here: replaying level 3 after reaching 7 leaves it at 7.
    if (DataManager::CurrentLevel() > DataManager::HighestLevel()) {
        DataManager::SetHighestLevel(DataManager::CurrentLevel());
    }
}

void Stage::Start() {
    if (stageData) showInterstitualAd();
    // Silent first, so that the one-second fade in starts from nothing.
    platform::AudioListener::SetVolume(0);
    AudioBehaviourExtensions::FadeInListener(kListenerFadeSeconds, *this);
    if (!hud) return;
    if (stageData) hud->SetNotificationText(stageData->title.value_or(""));
    hud->StartTimer();
}

void Stage::SaveStageData() {
    if (stageData) DataManager::SaveStage(*stageData);
}

void Stage::showInterstitualAd() {
    if (AdManager) AdManager->showInterstitual();
}

// Logs why the change is impossible and returns false. The transitioner is tested here, so after
// true the callers use it without a test of their own.
bool Stage::canChangeScene(const std::string& scene) const {
    if (!transitioner) {
        Log::Write("Stage \"" + GetScene().Name() + "\" has no transitioner to change the scene");
        return false;
    }
    if (!platform::SceneLoader::Exists(scene)) {
        Log::Write("Stage \"" + GetScene().Name() + "\" cannot move on: no scene \"" + scene +
                   "\"");
        return false;
    }
    return true;
}

void Stage::Restart() {
    // Needed before the reload: the transition waits in game time and would stand still at the
    // scale of 0 that a pause leaves.
    Time::SetTimeScale(1);
    isPaused_ = false;
    Reload("Black", 0);
}

void Stage::Reload(const std::string& transitionTrigger, float wait) {
    SaveStageData();
    if (!canChangeScene(GetScene().Name())) return;
    StartSequence(transitioner->reloadScene(transitionTrigger, wait));
}

void Stage::LoadStage(const std::string& stageName) {
    // Stored first, because NextStage takes its target from this field.
    nextScene = stageName;
    NextStage(0);
}

void Stage::NextStage(float wait) {
    // Saved before the check below, so progress is kept even when the scene change is refused.
    SaveStageData();
    movingOn_ = true;
    if (!canChangeScene(nextScene)) return;
    if (nextScene == kCreditsScene) {
        StartSequence(transitioner->ending(kEndingWait, nextScene));
    } else {
        StartSequence(transitioner->loadNextScene(wait, nextScene));
    }
}

void Stage::Pause() {
    Time::SetTimeScale(0);
    isPaused_ = true;
}

void Stage::Resume() {
    Time::SetTimeScale(1);
    isPaused_ = false;
}

void Stage::StageComplete() {
    float finishingTime = kNoFinishTime;
    if (hud) {
        hud->StopTimer();
        finishingTime = hud->GetElapsedTime();
    }
    if (stageData) {
        // Best time: an equal time leaves the record as it is.
        if (!stageData->completed || finishingTime < stageData->timeElapsed) {
            // The first completion takes the time whatever the record held. With 40 s stored after
            // that, 38.5 s replaces it and 41 s does not.
            stageData->timeElapsed = finishingTime;
        }
        AttemptAchievement(KIND::Time, finishingTime);
        stageData->completed = true;
    }
    // Comes last, because NextStage saves the record and has to find the time, the badge and the
    // completed mark in it.
    NextStage(kFinishWait);
}

void Stage::AttemptAchievement(KIND kind, float data) {
    if (!stageData) return;
    // The record decides and remembers; the log line is written for failures too.
    const bool success = stageData->AttemptAchievement(kind, data);
    Log::Write("success " + KindName(kind) + " " + (success ? "True" : "False"));
    if (success && badgeCollected) badgeCollected->CollectBadge(kind);
    // The record was saved as the stage began to move on; a friend that reaches the exit after
    // the player would otherwise earn a badge that no save holds (the credits save nothing).
    if (success && movingOn_) SaveStageData();
}

void Stage::SetSpeed(float speed) {
    if (hud) hud->SetStealthSlider(speed);
}

void Stage::ShowAdMenu() {
    if (!AdManager) return;
    Time::SetTimeScale(0);
    isPaused_ = true;
    AdManager->ShowAdMenu();
}

}  // namespace Dusklore
