#pragma once

namespace platform {

// The screen's size in pixels. A window reports its drawable size here; headless runs use
// 1080 x 1920 (a phone held upright) unless an input script says otherwise.
class Screen {
  public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
};

}  // namespace platform
