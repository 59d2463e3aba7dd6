#pragma once

#include <limits>
#include <string>

namespace platform {

// The bounds a number read from JSON must keep; the refusal names them ("expected an integer
// from 0 to 31, got 40").
class NumberRange {
  public:
    static NumberRange Between(double min, double max) { return {min, max, false}; }
    static NumberRange AtLeast(double min) { return {min, kNoBound, false}; }
    static NumberRange Above(double min) { return {min, kNoBound, true}; }

    bool Contains(double value) const {
        return (aboveMin_ ? value > min_ : value >= min_) && value <= max_;
    }
    // For a 32-bit float, against the bounds as floats: 0.0001 written in a scene is the float
    // nearest to it, which lies a hair below the double 0.0001.
    bool ContainsFloat(float value) const {
        const float lo = static_cast<float>(min_);
        const float hi = static_cast<float>(max_);
        return (aboveMin_ ? value > lo : value >= lo) && value <= hi;
    }
    // "from 0 to 31", "0 or more", "above 0".
    std::string Describe() const;

  private:
    static constexpr double kNoBound = std::numeric_limits<double>::infinity();
    NumberRange(double min, double max, bool aboveMin)
        : min_(min), max_(max), aboveMin_(aboveMin) {}

    double min_;
    double max_;
    bool aboveMin_;
};

}  // namespace platform
