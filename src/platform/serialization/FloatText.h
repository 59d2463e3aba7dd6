#pragma once

#include <string>

namespace platform {

// Text forms of 32-bit floats. Log lines and diagnostic texts use `General`; stored copies
// (JSON text, saves) keep every bit and never go through it.
class FloatText {
  public:
    // The default general form: rounded to at most 7 significant digits, trailing zeros
    // dropped, in fixed notation while the decimal exponent lies from -4 to 6, otherwise as
    // d.ddddddE+XX (14.8 for 14.800001, 0.3333333, 1E+07, 1.234568E+08, 1E-05). Invariant
    // culture: "-0", "NaN", "Infinity", "-Infinity".
    static std::string General(float value);
};

}  // namespace platform
