/*
 * Registers the string, its font size with a range, and its alignment, beside the fields of
 * Graphic.
 */
#include "platform/ui/Text.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawRanges.h"

namespace platform {

void Text::Describe(ClassBuilder<Text>& d) {
    d.Inherit<Graphic>();
    d.Field("text", &Text::text);
    d.Field("fontSize", &Text::fontSize, DrawRanges::FontSize());
    d.Field("alignment", &Text::alignment);
}

}  // namespace platform
