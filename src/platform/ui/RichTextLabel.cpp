/*
 * Registers the fields of Text and adds none of its own.
 */
#include "platform/ui/RichTextLabel.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void RichTextLabel::Describe(ClassBuilder<RichTextLabel>& d) {
    d.Inherit<Text>();
}

}  // namespace platform
