#pragma once

#include "platform/ui/Text.h"

namespace platform {

// A text whose markup is read: <color=#rrggbb>..</color> (also #rgb, #rrggbbaa and the
// names white, black, red, green, blue, yellow, grey) and <size=N>..</size> (N in the text's
// units, or N% of the enclosing size). <b> and <i> are accepted and drawn plain. Anything
// else in angle brackets is shown as it stands. Used both in the interface and as a label in
// the world.
class RichTextLabel : public Text {
  public:
    static void Describe(ClassBuilder<RichTextLabel>& d);
    bool ReadsTags() const override { return true; }
};

}  // namespace platform
