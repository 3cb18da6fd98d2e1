#pragma once
// The checkout the program was built from: assets, shipped configuration and test data are read from it.
// Only SourceTree.cpp sees the path, so the rest of the build does not depend on where the checkout lives.

#include <filesystem>

namespace platform {

std::filesystem::path sourceTree();

}  // namespace platform
