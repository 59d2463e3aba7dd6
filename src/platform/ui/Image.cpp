/*
 * Registers the picture name and the aspect switch beside the fields of Graphic.
 */
#include "platform/ui/Image.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void Image::Describe(ClassBuilder<Image>& d) {
    d.Inherit<Graphic>();
    d.Field("sprite", &Image::sprite);
    d.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace platform
