#include "platform/ui/RichTextLabel.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void RichTextLabel::Describe(ClassBuilder<RichTextLabel>& d) {
    d.Inherit<Text>();
}

PLATFORM_REGISTER_COMPONENT(RichTextLabel);

}  // namespace platform
