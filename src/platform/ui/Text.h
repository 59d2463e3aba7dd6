#pragma once

#include <string>
#include <utility>

#include "platform/core/FieldTraits.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A text. Under a Canvas it sits in its object's interface rectangle and `fontSize` is in
// canvas units; elsewhere it is a label in the world, upright on the screen whatever the
// object's rotation, anchored at the object's position by `alignment`, and `fontSize` is the
// line's height in world units. A plain text shows its characters as they are; "\n" breaks
// lines. Lines are not wrapped.
class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    float fontSize = 36;
    Alignment alignment = Alignment::MiddleCenter;

    static void Describe(ClassBuilder<Text>& d);
    // Whether colour and size tags in `text` are read as markup.
    virtual bool ReadsTags() const { return false; }
};

template <>
struct EnumNames<Text::Alignment> {
    using A = Text::Alignment;
    static constexpr std::pair<const char*, A> kNames[] = {
        {"UpperLeft", A::UpperLeft},       {"UpperCenter", A::UpperCenter},
        {"UpperRight", A::UpperRight},     {"MiddleLeft", A::MiddleLeft},
        {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},       {"LowerCenter", A::LowerCenter},
        {"LowerRight", A::LowerRight},
    };
};

}  // namespace platform
