#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/WorldPass.h"

struct SDL_Renderer;

namespace platform {

class DebugOverlay;

// Draws each frame in the draw slot: the world through the main camera (see WorldPass), the
// screen-space interface over it, and the debug overlay (every active component's
// OnDebugOverlay) on top, covering every pixel of its target. It draws either on a window's
// renderer, which the window shows after each frame, or into an off-screen picture the size
// of the screen.
class RenderModule : public EngineModule {
  public:
    // Off-screen, resized with the screen.
    RenderModule();
    // On a window's renderer, which stays the window's.
    explicit RenderModule(SDL_Renderer* windowRenderer);
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;
    ~RenderModule() override;

    // Fails when nothing could be set up to draw on; Draw then does nothing.
    Status Ready() const;
    void Draw() override;
    // Draws the scene as it stands now, whether or not this frame is one to draw.
    void DrawNow();
    // Off-screen runs that only save pictures need not draw the frames in between: from now
    // on the draw slot draws only the frames a screenshot series saves. A run that saves its
    // last picture calls DrawNow first.
    void DrawOnlySavedFrames();

    // Writes the last drawn frame as a PNG file.
    Status SaveScreenshot(const std::string& path) const;
    // From now on writes every `every`-th frame as <folder>/frame_<number>.png, numbered by
    // frame count. The folder must exist; a frame that cannot be written is logged once.
    void SaveScreenshotsEvery(const std::string& folder, int every);
    // The colour of one pixel of the last drawn frame, pixels from the bottom-left corner;
    // transparent black outside the frame.
    Color PixelAt(int x, int y) const;
    // Every pixel of the last drawn frame as 0xAARRGGBB, row by row from the top; empty when
    // nothing is drawn.
    std::vector<std::uint32_t> Pixels() const;
    int FramesDrawn() const;
    // How the lit world is put together (see WorldPass): lit tiles on a software renderer,
    // full-screen passes on an accelerated one, unless set here.
    void SetCompositing(WorldPass::Compositing compositing);
    WorldPass::Compositing GetCompositing() const;
    // Draws the world as if lit all over (see WorldPass::SetFullyLit).
    void SetFullyLit(bool fullyLit);
    bool FullyLit() const;
    const DebugOverlay& Overlay() const;
    // Lines of the driver's own (frame statistics) at the top of the debug overlay, before the
    // components' lines; none when empty.
    void SetOverlayHeader(std::function<void(DebugOverlay&)> header);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
