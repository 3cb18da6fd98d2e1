#pragma once
// The days of the two solar terms of every month from January 1901 to December 2050, in Beijing time, one
// byte a month (index (year - 1901) * 12 + month - 1): the high nibble is 15 minus the day of the month's
// first term, the low nibble the day of its second term minus 15. Made by scripts/generate-solar-terms.

#include <array>
#include <cstdint>

inline constexpr int kSolarTermFirstYear = 1901;
inline constexpr int kSolarTermLastYear = 2050;
inline constexpr std::size_t kSolarTermMonths = (kSolarTermLastYear - kSolarTermFirstYear + 1) * 12;

extern const std::array<std::uint8_t, kSolarTermMonths> kSolarTermDays;
