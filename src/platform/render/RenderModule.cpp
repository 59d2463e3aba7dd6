/*
 * Draws a frame by running the world pass, the interface pass and the debug overlay over one SDL
 * renderer, and reads finished frames back as files or pixels. Impl holds the state the methods
 * share. Off-screen it owns a surface and a software renderer and rebuilds both when the screen
 * changes size; on a window it borrows the renderer. The fonts, pictures and world pass are
 * created after the renderer and dropped before it. Draw decides whether the frame is wanted,
 * DrawNow does the work, and reading back relies on what DrawNow left in the renderer.
 */
#include "platform/render/RenderModule.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/UiPass.h"

namespace platform {

struct RenderModule::Impl {
    // Also says who owns the renderer: true means Impl made it and destroys it, false means it is
    // borrowed from a window and left alone.
    bool offScreen = true;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<PictureLibrary> pictures;
    std::unique_ptr<WorldPass> world;
    // Empty until SetCompositing is called. Kept here and not only in the world pass, because a
    // resize makes a new world pass that has to be given the choice again.
    std::optional<WorldPass::Compositing> compositing;
    bool fullyLit = false;
    DebugOverlay overlay;
    std::function<void(DebugOverlay&)> overlayHeader;
    std::string error;
    std::string screenshotFolder;
    int screenshotEvery = 0;
    // Set at the first failed write of a series, so a bad folder does not fill the log with one
    // line per saved frame.
    bool reportedScreenshotFailure = false;
    int framesDrawn = 0;
    bool onlySavedFrames = false;
    // Whether the attached renderer draws in software, found out by Attach.
    bool software_ = false;

    ~Impl() { Release(); }

    // Textures belong to their renderer, so everything that holds one goes with it.
    void Release() {
        world.reset();
        pictures.reset();
        fonts.reset();
        // The software renderer draws into `surface`, so it has to go before the surface is freed.
        if (offScreen && renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        if (offScreen) renderer = nullptr;
    }

    // Builds everything that hangs on the renderer, which must not be null. The settings kept in
    // Impl are applied again here, since the world pass is new each time.
    void Attach() {
        fonts = std::make_unique<FontLibrary>(renderer);
        pictures = std::make_unique<PictureLibrary>(renderer);
        world = std::make_unique<WorldPass>();
        SDL_RendererInfo info{};
        // If the query fails, the renderer counts as accelerated and gets the full-screen default.
        const bool software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        world->SetCompositing(compositing.value_or(software ? WorldPass::Compositing::LitTiles
                                                            : WorldPass::Compositing::FullScreen));
        world->SetFullyLit(fullyLit);
        software_ = software;
        if (offScreen) world->SetScreen(surface);
    }

    // A software renderer on a window draws on the window's surface, which the window may
    // make anew when it changes size.
    void FindWindowSurface() {
        // Off-screen the surface was handed over in Attach and changes only together with the
        // world pass. An accelerated renderer has no surface in memory to draw on directly.
        if (offScreen || !software_) return;
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        world->SetScreen(window ? SDL_GetWindowSurface(window) : nullptr);
    }

    // Makes the off-screen target match the screen's size. At an unchanged size it costs two
    // comparisons; otherwise renderer, textures and world pass are all torn down and made anew.
    // After a failure `surface` is null, so the next drawn frame tries again.
    bool EnsureOffScreen() {
        const int w = Screen::Width();
        const int h = Screen::Height();
        if (surface && surface->w == w && surface->h == h) return true;
        Release();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!surface || !renderer) {
            // The message is put together before Release, whose SDL calls could replace SDL's last
            // error.
            error = std::string("cannot draw off-screen (") + SDL_GetError() + ")";
            Release();
            return false;
        }
        error.clear();
        Attach();
        return true;
    }
};

RenderModule::RenderModule() : impl_(std::make_unique<Impl>()) {
    // A failure is not lost here: it stays in `error` with a null renderer, which is what Ready
    // looks at.
    impl_->EnsureOffScreen();
}

RenderModule::RenderModule(SDL_Renderer* windowRenderer) : impl_(std::make_unique<Impl>()) {
    impl_->offScreen = false;
    impl_->renderer = windowRenderer;
    if (windowRenderer)
        impl_->Attach();
    else
        impl_->error = "no window renderer to draw on";
}

// Defined here because unique_ptr needs the complete Impl to delete it.
RenderModule::~RenderModule() = default;

Status RenderModule::Ready() const {
    return impl_->renderer ? Status::Success() : Status::Failure(impl_->error);
}

void RenderModule::DrawOnlySavedFrames() {
    impl_->onlySavedFrames = true;
}

void RenderModule::Draw() {
    const Impl& m = *impl_;
    // The check for a positive interval comes first, so there is no remainder by zero. With an
    // interval of 10, frames 0, 10 and 20 are saved. DrawNow makes the same test after drawing, so
    // a frame let through here is also written.
    const bool saved = m.screenshotEvery > 0 && Time::FrameCount() % m.screenshotEvery == 0;
    if (!m.onlySavedFrames || saved) DrawNow();
}

void RenderModule::DrawNow() {
    Impl& m = *impl_;
    // The size is checked before anything is drawn, because a resize replaces the renderer, the
    // fonts and the pictures used below.
    if (m.offScreen && !m.EnsureOffScreen()) return;
    if (!m.renderer) return;
    m.FindWindowSurface();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m.renderer, &width, &height);
    // Null selects the renderer's own target, in case a texture was left bound.
    SDL_SetRenderTarget(m.renderer, nullptr);
    Painter painter(m.renderer, width, height);
    painter.SetScreen(m.world ? m.world->Screen() : nullptr);
    painter.SetCutsToTarget(!m.software_);
    DrawContext context{painter, *m.fonts, *m.pictures};
    const Camera* camera = Camera::Main();
    const bool world = camera && Engine::Exists() && Engine::Get().HasScene();
    // The world clears what it does not cover itself.
    if (!world) painter.Clear(camera ? camera->backgroundColor : Color::Black());

    // The lines are gathered afresh for each drawn frame, the header's first, and stay readable
    // through Overlay until the next one.
    m.overlay.Clear();
    if (m.overlayHeader) m.overlayHeader(m.overlay);
    if (Engine::Exists() && Engine::Get().HasScene()) {
        const Scene& scene = Engine::Get().ActiveScene();
        if (world) m.world->Draw(context, scene, *camera);
        // The interface belongs on the final target, whichever one the world pass drew to last.
        SDL_SetRenderTarget(m.renderer, nullptr);
        UiPass::Draw(context, scene);
        scene.ForEachActiveComponent([&m](Component& c) { c.OnDebugOverlay(m.overlay); });
    }
    painter.SetBlend(Painter::Blend::Alpha);
    for (const DebugOverlay::Line& line : m.overlay.Lines()) {
        const FontLibrary::TextImage image = m.fonts->Render(line.text, line.fontSize);
        // `top` counts down from the upper edge while ScreenRect counts up from the lower one. In
        // a frame 600 high, a line with top 10 and an image 20 high sits at y = 570.
        const ScreenRect at{line.left, static_cast<float>(height) - line.top - image.height,
                            static_cast<float>(image.width), static_cast<float>(image.height)};
        painter.DrawTexture(image.texture, at, line.color);
    }
    m.fonts->EndFrame();
    // Counted before the screenshot below, since SaveScreenshot refuses while the count is zero.
    ++m.framesDrawn;

    if (m.screenshotEvery > 0 && Time::FrameCount() % m.screenshotEvery == 0) {
        char name[32];
        // Frame 120 becomes "/frame_000120.png"; longer numbers simply use more digits, and 32
        // bytes hold even the widest 64-bit value.
        std::snprintf(name, sizeof name, "/frame_%06lld.png",
                      static_cast<long long>(Time::FrameCount()));
        if (Status s = SaveScreenshot(m.screenshotFolder + name);
            !s && !m.reportedScreenshotFailure) {
            m.reportedScreenshotFailure = true;
            Log::Write(s.Error());
        }
    }
}

Status RenderModule::SaveScreenshot(const std::string& path) const {
    const Impl& m = *impl_;
    if (!m.renderer)
        return Status::Failure("cannot write the screenshot \"" + path + "\": " + m.error);
    if (m.framesDrawn == 0)
        return Status::Failure("cannot write the screenshot \"" + path + "\": no frame drawn");
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return Status::Failure("cannot write the screenshot \"" + path + "\": " + SDL_GetError());
    int ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                  shot->pitch);
    // Both calls give 0 for success, so one variable carries the result, and the file is written
    // only if the pixels could be read.
    if (ok == 0) ok = IMG_SavePNG(shot, path.c_str());
    SDL_FreeSurface(shot);
    if (ok != 0)
        return Status::Failure("cannot write the screenshot \"" + path + "\": " + SDL_GetError());
    return Status::Success();
}

void RenderModule::SaveScreenshotsEvery(const std::string& folder, int every) {
    impl_->screenshotFolder = folder;
    // Zero or a negative interval switches the series off.
    impl_->screenshotEvery = every > 0 ? every : 0;
}

Color RenderModule::PixelAt(int x, int y) const {
    const Impl& m = *impl_;
    int w = 0;
    int h = 0;
    if (!m.renderer || SDL_GetRendererOutputSize(m.renderer, &w, &h) != 0) return Color::Clear();
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
    Uint32 pixel = 0;
    // Callers count rows from the bottom, SDL from the top: in a frame 100 high, y = 0 reads row
    // 99.
    const SDL_Rect one{x, h - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(m.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        return Color::Clear();
    return {((pixel >> 16) & 0xff) / 255.0f, ((pixel >> 8) & 0xff) / 255.0f,
            (pixel & 0xff) / 255.0f, ((pixel >> 24) & 0xff) / 255.0f};
}

void RenderModule::SetCompositing(WorldPass::Compositing compositing) {
    impl_->compositing = compositing;
    // Takes effect at once if there is a world pass; otherwise Attach picks up the stored value.
    if (impl_->world) impl_->world->SetCompositing(compositing);
}

WorldPass::Compositing RenderModule::GetCompositing() const {
    if (impl_->world) return impl_->world->GetCompositing();
    return impl_->compositing.value_or(WorldPass::Compositing::FullScreen);
}

void RenderModule::SetFullyLit(bool fullyLit) {
    impl_->fullyLit = fullyLit;
    if (impl_->world) impl_->world->SetFullyLit(fullyLit);
}

bool RenderModule::FullyLit() const {
    return impl_->fullyLit;
}

std::vector<std::uint32_t> RenderModule::Pixels() const {
    const Impl& m = *impl_;
    int w = 0;
    int h = 0;
    if (!m.renderer || m.framesDrawn == 0 || SDL_GetRendererOutputSize(m.renderer, &w, &h) != 0)
        return {};
    // Rows are packed without padding, so the pitch given to SDL is exactly w * 4 bytes.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0)
        return {};
    return out;
}

int RenderModule::FramesDrawn() const {
    return impl_->framesDrawn;
}

void RenderModule::SetOverlayHeader(std::function<void(DebugOverlay&)> header) {
    impl_->overlayHeader = std::move(header);
}

const DebugOverlay& RenderModule::Overlay() const {
    return impl_->overlay;
}

}  // namespace platform
