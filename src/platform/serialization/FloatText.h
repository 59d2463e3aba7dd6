#pragma once

#include <string>

namespace Dusklore {

// Text forms of numbers as the game's diagnostics print them.
class FloatText {
  public:
    // The general form of a 32-bit float: the fewest digits that read back as the same float,
    // in fixed notation while the decimal exponent lies from -5 up to the larger of 7 and the
    // digit count, otherwise as d.dddE+XX (75.5, 0.1, 1E+07, 1.2345679E+08, 1E-05). Invariant
    // culture: "-0", "NaN", "Infinity", "-Infinity".
    static std::string General(float value);
};

}  // namespace Dusklore
