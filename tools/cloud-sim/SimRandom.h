#pragma once
// Random texts of the simulated cloud: tokens and codes.

#include <cstddef>
#include <string>

namespace cloudsim {

// 2 x `bytes` lower-case hexadecimal digits of random bytes.
std::string randomHex(std::size_t bytes);

}  // namespace cloudsim
