#pragma once

#include "platform/serialization/NumberRange.h"

namespace platform {

// The values Box2D takes without asserting, in world units (metres) and kilograms. A box or a
// circle smaller than its linear slop, or larger than a few kilometres, breaks its collision
// routines; so do coordinates far from the origin.
struct PhysicsRanges {
    static NumberRange Size() { return NumberRange::Between(0.005, 10000); }
    static NumberRange Position() { return NumberRange::Between(-100000, 100000); }
    static NumberRange Length() { return NumberRange::Between(0, 100000); }
    static NumberRange Mass() { return NumberRange::Between(0.0001, 1000000); }
    static NumberRange Drag() { return NumberRange::Between(0, 1000000); }
    static NumberRange Factor() { return NumberRange::Between(0, 1000); }
};

}  // namespace platform
