#pragma once

#include "platform/serialization/NumberRange.h"

namespace platform {

// What the drawing takes: world units for sprites, labels and camera views; interface units
// (the canvas's reference pixels) for interface rectangles and texts. Beyond these a size turns
// into more pixels than any screen has, and a camera view of nothing divides by zero; every
// pixel coordinate must also stay within what an int holds once scaled to the screen.
struct DrawRanges {
    static NumberRange WorldSize() { return NumberRange::Between(0, 10000); }
    static NumberRange ViewSize() { return NumberRange::Between(0.01, 10000); }
    static NumberRange WorldOffset() { return NumberRange::Between(-100000, 100000); }
    static NumberRange FontSize() { return NumberRange::Between(0.01, 1000); }
    static NumberRange UiLength() { return NumberRange::Between(-100000, 100000); }
    static NumberRange UiInset() { return NumberRange::Between(0, 100000); }
    static NumberRange ReferenceSize() { return NumberRange::Between(1, 100000); }
    // Anchors and pivots: fractions of a parent or own rectangle, a little beyond it allowed.
    static NumberRange Proportion() { return NumberRange::Between(-10, 10); }
    static NumberRange Fraction() { return NumberRange::Between(0, 1); }
    static NumberRange SliderValue() { return NumberRange::Between(-1000000, 1000000); }
    static NumberRange ColorMultiplier() { return NumberRange::Between(0, 100); }
    static NumberRange Seconds() { return NumberRange::Between(0, 100000); }
};

}  // namespace platform
