#pragma once

namespace platform {

class FontLibrary;
class Painter;
class PictureLibrary;

// What a drawing pass draws with during one frame.
struct DrawContext {
    Painter& painter;
    FontLibrary& fonts;
    PictureLibrary& pictures;
};

}  // namespace platform
