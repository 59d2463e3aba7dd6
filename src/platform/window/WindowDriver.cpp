#include "platform/window/WindowDriver.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Screen.h"
#include "platform/core/Services.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/AssetPaths.h"
#include "platform/window/FramePacer.h"
#include "platform/window/WindowFit.h"

namespace platform {
namespace {
struct CurrentWindowDriver {
    WindowDriver* driver = nullptr;
};
WindowDriver*& CurrentDriver() {
    return Services::Get<CurrentWindowDriver>().driver;
}

// A software OpenGL takes and gives back about a megabyte of blocks every frame. glibc hands
// the top of its heap back to the system each time, and takes blocks over 128 KB straight from
// it, so every frame paid for the pages again (a fifth of the game thread's time); keep up to
// a few frames' worth of freed memory instead.
void KeepFreedMemoryForTheNextFrames() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
}  // namespace

WindowDriver* WindowDriver::Current() {
    return CurrentDriver();
}

WindowDriver::~WindowDriver() {
    if (CurrentDriver() == this) CurrentDriver() = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Status WindowDriver::Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Open(title, 540, 960);
    SDL_Rect usable{0, 0, 0, 0};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
    const WindowSize size = known ? FitPortraitWindow({usable.w, usable.h}) : WindowSize{540, 960};
    const Status opened = Open(title, size.width, size.height);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // Open holds its own count on the subsystem
    return opened;
}

Status WindowDriver::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Status::Failure(std::string("no display available (") + SDL_GetError() + ")");
    }
    // With no display SDL falls back to drivers that draw nowhere; a window there would run
    // unseen, so count them as no display unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !asked) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Status::Failure("no display available");
    }
    // Drawing in 2D needs no depth buffer, and without one a driver may take faster ways: a
    // software OpenGL clips only what goes far off the screen, instead of all that crosses it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Status::Failure(std::string("cannot open a window (") + SDL_GetError() + ")");
    }
    if (SDL_Surface* icon = IMG_Load(AssetPaths::Resolve("icons/dusklore.png").c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        return Status::Failure(std::string("cannot draw in the window (") + SDL_GetError() + ")");
    KeepFreedMemoryForTheNextFrames();
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
        mode.refresh_rate > 0) {
        refreshRate_ = mode.refresh_rate;
    }
    CurrentDriver() = this;
    UpdateScreenSize();
    return Status::Success();
}

void WindowDriver::UpdateScreenSize() {
    int w = 0;
    int h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) Screen::SetSize(w, h);
}

void WindowDriver::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closeRequested_ = true;
        if (HandleWindowKeys(event)) continue;
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateScreenSize();
        }
        for (auto& handler : handlers_) handler(event);
    }
}

bool WindowDriver::HandleWindowKeys(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
        ToggleFullscreen();
        return true;
    }
    if (key == SDLK_F3) {
        ToggleStats();
        return true;
    }
    return false;
}

void WindowDriver::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

void WindowDriver::ToggleStats() {
    RenderModule* render = engine_.FindModule<RenderModule>();
    if (!render) return;
    statsShown_ = !statsShown_;
    if (statsShown_)
        render->SetOverlayHeader([this](DebugOverlay& overlay) { stats_.Describe(overlay); });
    else
        render->SetOverlayHeader(nullptr);
}

void WindowDriver::FlushDrawing() {
    SDL_RenderFlush(renderer_);
    // SDL hands its commands to OpenGL, which may keep them until the frame is shown.
    if (!glFlush_ && SDL_GL_GetCurrentContext())
        glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    if (glFlush_) glFlush_();
}

void WindowDriver::Run(long maxFrames, double maxSeconds) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto seconds = [&](Uint64 count) {
        return static_cast<double>(count - start) / frequency;
    };
    Uint64 last = start;
    Uint64 lastShown = 0;
    const double period = 1.0 / refreshRate_;
    FramePacer pacer(period);
    for (long frame = 0; !closeRequested_ && (maxFrames == 0 || frame < maxFrames); ++frame) {
        PumpEvents();
        if (closeRequested_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        // Drawing modules draw over a cleared target during the frame; the driver shows it.
        if (clearsFrames_) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        if (!steps_.empty() && frame >= static_cast<long>(steps_.size())) break;
        const float step = !steps_.empty() ? steps_[static_cast<std::size_t>(frame)]
                           : frame == 0    ? static_cast<float>(period)
                                           : static_cast<float>(elapsed);
        engine_.RunFrame(step);
        // The driver works on what was drawn while the frame waits for its turn.
        FlushDrawing();
        if (const double wait = pacer.WaitBeforeShowing(seconds(SDL_GetPerformanceCounter()));
            wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        SDL_RenderPresent(renderer_);
        const Uint64 shown = SDL_GetPerformanceCounter();
        pacer.Shown(seconds(shown));
        if (lastShown != 0) {
            const double apart = static_cast<double>(shown - lastShown) / frequency;
            stats_.AddFrame(apart);
            if (observer_) observer_(apart);
        }
        lastShown = shown;
        if (maxSeconds > 0 && seconds(now) >= maxSeconds) break;
    }
}

}  // namespace platform
