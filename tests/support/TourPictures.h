#pragma once
// The stops a tour photographed, by name in the tour's order ("01-splash.png" is "splash").

#include <filesystem>
#include <string>
#include <vector>

namespace nxtest {

std::vector<std::string> tourStopNames(const std::filesystem::path& pictures);

}  // namespace nxtest
