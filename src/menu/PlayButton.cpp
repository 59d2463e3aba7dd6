/*
 * Passes a completed touch on the button to the linked StageSelector, which starts the stage; with
 * no link the touch is only logged.
 */
#include "menu/PlayButton.h"

#include "menu/StageSelector.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace Dusklore {

void PlayButton::Describe(platform::ClassBuilder<PlayButton>& d) {
    d.Inherit<Touchable>();
    d.Field("stageSelector", &PlayButton::stageSelector);
}

void PlayButton::touched() {
    platform::Log::Write("Play button touched");
    if (stageSelector) stageSelector->PlaySelectedStage();
}

}  // namespace Dusklore
