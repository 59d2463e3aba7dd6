#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Result.h"
#include "platform/window/FrameStats.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// Runs the engine in a resizable SDL window at the display's rate until the window is closed
// (or a frame limit is reached). Frame time is the measured real time between frames. The
// window opens in the phone's portrait shape, fitted to the display; F11 or Alt+Enter toggles
// fullscreen and F3 the frame statistics over the debug overlay.
class WindowDriver {
  public:
    explicit WindowDriver(Engine& engine) : engine_(engine) {}
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;
    ~WindowDriver();

    // Fails when there is no display to open a window on. Without a size, fits the display.
    Status Open(const std::string& title);
    Status Open(const std::string& title, int width, int height);
    // Frames until the window closes, `maxFrames` pass (0: no limit) or `maxSeconds` of real
    // time pass (0: no limit).
    void Run(long maxFrames = 0, double maxSeconds = 0);
    void RequestClose() { closeRequested_ = true; }
    // Gives frames these real time steps, in order, in place of the measured ones (a recorded
    // run played back), and closes when they run out.
    void PlaySteps(std::vector<float> steps) { steps_ = std::move(steps); }

    // Told of every frame but the first once it is shown: the real time in seconds since the
    // frame before was shown, which is what a player sees as the frame's length.
    using FrameObserver = std::function<void(double shownApart)>;
    void ObserveFrames(FrameObserver observer) { observer_ = std::move(observer); }

    // Every SDL event goes to these before the frame that follows it (input, resizing).
    using EventHandler = std::function<void(const SDL_Event&)>;
    void AddEventHandler(EventHandler handler) { handlers_.push_back(std::move(handler)); }

    // Whether the screen is cleared before each frame (it is unless told otherwise). A drawing
    // module that covers every pixel itself turns it off: then nothing lands on the screen
    // before the module draws, which may first draw into a buffer of its own, and a graphics
    // driver is spared finishing a cleared screen only to take it up again.
    void SetClearsFrames(bool clears) { clearsFrames_ = clears; }
    bool ClearsFrames() const { return clearsFrames_; }

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    static WindowDriver* Current();

  private:
    void PumpEvents();
    // Sends what the frame drew on to the driver, so that it works while the frame waits.
    void FlushDrawing();
    void UpdateScreenSize();
    // The window's own keys; true when the event was one of them.
    bool HandleWindowKeys(const SDL_Event& event);
    void ToggleFullscreen();
    void ToggleStats();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closeRequested_ = false;
    int refreshRate_ = 60;
    std::vector<EventHandler> handlers_;
    FrameStats stats_;
    std::vector<float> steps_;
    FrameObserver observer_;
    void (*glFlush_)() = nullptr;
    bool statsShown_ = false;
    bool clearsFrames_ = true;
};

}  // namespace platform
