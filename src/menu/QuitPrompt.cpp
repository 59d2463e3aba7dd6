/*
 * Toggles a quit prompt with a key and offers Quit and Cancel as named operations for its buttons.
 */
#include "menu/QuitPrompt.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/window/Application.h"

namespace Dusklore {

void QuitPrompt::Describe(platform::ClassBuilder<QuitPrompt>& d) {
    d.Field("prompt", &QuitPrompt::prompt);
    d.Operation("Quit", &QuitPrompt::Quit);
    d.Operation("Cancel", &QuitPrompt::Cancel);
}

void QuitPrompt::Update() {
    // Reads the object's own state instead of keeping a flag, so it stays right after Cancel.
    if (prompt && platform::Input::GetKeyDown("Escape")) prompt->SetActive(!prompt->ActiveSelf());
}

void QuitPrompt::Quit() {
    platform::Application::Quit();
}

void QuitPrompt::Cancel() {
    if (prompt) prompt->SetActive(false);
}

}  // namespace Dusklore
