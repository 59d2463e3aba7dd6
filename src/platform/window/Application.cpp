/*
 * Keeps the quit request as a flag in Services and passes it on to the current window driver, if
 * there is one.
 */
#include "platform/window/Application.h"

#include "platform/core/Services.h"
#include "platform/window/WindowDriver.h"

namespace platform {
namespace {
struct QuitState {
    bool requested = false;
};
}  // namespace

void Application::Quit() {
    Services::Get<QuitState>().requested = true;
    if (WindowDriver* window = WindowDriver::Current()) window->RequestClose();
}

bool Application::QuitRequested() {
    return Services::Get<QuitState>().requested;
}

}  // namespace platform
