#include "platform/render/DebugOverlay.h"

#include <algorithm>

namespace platform {

void DebugOverlay::Label(const std::string& text, int fontSize, Color color) {
    const int size = std::max(1, fontSize);
    lines_.push_back({text, size, color, kMargin, nextTop_});
    // A little leading so that descenders of one line clear the next.
    nextTop_ += size * 1.2f;
}

void DebugOverlay::Clear() {
    lines_.clear();
    nextTop_ = kMargin;
}

}  // namespace platform
