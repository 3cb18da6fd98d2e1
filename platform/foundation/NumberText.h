#pragma once
// Decimal texts of numbers, rounded half-even as the phone's number formatter does by default.

#include <string>

namespace platform {

// "72", "7.5", "16.0": `fractionDigits` digits after the point (0 for a plain integer), no grouping.
std::string formatDecimal(double value, int fractionDigits);

}  // namespace platform
