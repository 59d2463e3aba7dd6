#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// The immediate-mode debug text of one drawn frame. Components add lines in their
// OnDebugOverlay hook; lines stack from the screen's top-left corner downwards, each as tall
// as its font size (pixels), and are drawn over everything else.
class DebugOverlay {
  public:
    struct Line {
        std::string text;
        int fontSize = 0;
        Color color;
        // Top-left corner of the line, pixels from the screen's top-left corner.
        float left = 0;
        float top = 0;
    };

    // `fontSize` in pixels; values below 1 are taken as 1.
    void Label(const std::string& text, int fontSize, Color color);
    const std::vector<Line>& Lines() const { return lines_; }
    void Clear();

    static constexpr float kMargin = 8;

  private:
    std::vector<Line> lines_;
    float nextTop_ = kMargin;
};

}  // namespace platform
