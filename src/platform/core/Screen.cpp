#include "platform/core/Screen.h"

namespace platform {
namespace {
int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}

void Screen::SetSize(int w, int h) {
    if (w < 1 || h < 1) return;
    width = w;
    height = h;
}

}  // namespace platform
