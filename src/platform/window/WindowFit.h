#pragma once

namespace platform {

// Window sizes in the display's screen points (a high-DPI display gives more pixels per point).
struct WindowSize {
    int width = 0;
    int height = 0;
};

// The size a window opens at: the phone's portrait shape (9 x 16), as large as fits the
// display's usable area (without task bars and docks) with a tenth of it to spare each way, and
// never smaller than the smallest window the interface reads in.
WindowSize FitPortraitWindow(WindowSize usable);

constexpr WindowSize kSmallestWindow{270, 480};

}  // namespace platform
