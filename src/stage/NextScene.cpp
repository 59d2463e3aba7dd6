/*
 * Looks up the Stage on its own object in Start and passes it the delay; with none there, it logs
 * the object's path and does nothing more.
 */
#include "stage/NextScene.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "stage/Stage.h"

namespace Dusklore {

void NextScene::Describe(platform::ClassBuilder<NextScene>& d) {
    d.Field("delay", &NextScene::delay);
}

void NextScene::Start() {
    stage = GetComponent<Stage>();
    if (!stage) {
        platform::Log::Write("NextScene on \"" + Object().Path() + "\" has no Stage beside it");
        return;
    }
    stage->NextStage(delay);
}

}  // namespace Dusklore
