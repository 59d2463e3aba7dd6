/*
 * Keeps the screen size in the current services, so a fresh set starts from the default size.
 */
#include "platform/core/Screen.h"

#include "platform/core/Services.h"

namespace platform {
namespace {
struct Size {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
Size& State() {
    return Services::Get<Size>();
}
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int w, int h) {
    // If either side is below 1 the previous size stays.
    if (w < 1 || h < 1) return;
    State().width = w;
    State().height = h;
}

}  // namespace platform
