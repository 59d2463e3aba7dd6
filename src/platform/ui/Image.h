#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A picture, or a plain rectangle in its colour, filling its object's interface rectangle.
class Image : public Graphic {
  public:
    // Picture name in assets/pictures without ".png"; empty draws a plain rectangle.
    std::string sprite;
    // Keeps the picture's width to height, centred in the rectangle.
    bool preserveAspect = false;

    static void Describe(ClassBuilder<Image>& d);
};

}  // namespace platform
