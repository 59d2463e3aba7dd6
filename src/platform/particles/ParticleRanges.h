#pragma once

#include "platform/physics/PhysicsRanges.h"
#include "platform/serialization/NumberRange.h"

namespace platform {

// What an emitter takes, in seconds of game time, world units and particles. Counts and rates
// are bounded because each particle is made one by one in the frame that asks for it: a burst of
// two billion holds the frame for minutes. Speeds, sizes and distances are bounded so that a
// particle stays where the physics can cast rays for it, and a bounce that gives back more than
// it gets would grow a speed without end.
struct ParticleRanges {
    static NumberRange Count() { return NumberRange::Between(0, 100000); }
    static NumberRange Cycles() { return NumberRange::Between(1, 1000); }
    static NumberRange Rate() { return NumberRange::Between(0, 100000); }
    static NumberRange Seconds() { return NumberRange::Between(0, 100000); }
    static NumberRange Lifetime() { return NumberRange::Between(0.001, 100000); }
    static NumberRange Interval() { return NumberRange::Between(0.001, 100000); }
    static NumberRange Speed() { return NumberRange::Between(-10000, 10000); }
    static NumberRange Size() { return NumberRange::Between(0, 1000); }
    static NumberRange Distance() { return NumberRange::Between(0, 10000); }
    static NumberRange Angle() { return NumberRange::Between(-100000, 100000); }
    static NumberRange Fraction() { return NumberRange::Between(0, 1); }
    static NumberRange Position() { return PhysicsRanges::Position(); }
};

}  // namespace platform
