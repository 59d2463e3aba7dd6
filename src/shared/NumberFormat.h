#pragma once

#include <string>

namespace Dusklore {

// Numbers as the player reads them. The invariant form for now ("1,234.57"); a device
// locale's separators would come in here and nowhere else.
class NumberFormat {
  public:
    // Rounded to `decimals` places, thousands grouped with ',' and '.' before the decimals,
    // as "{0:N2}" with decimals 2 and "{0:N0}" with 0.
    static std::string Grouped(double value, int decimals);
};

}  // namespace Dusklore
