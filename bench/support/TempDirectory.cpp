#include "bench/support/TempDirectory.h"

#include <stdlib.h>

#include <cstdlib>

namespace nxbench {

TempDirectory::TempDirectory(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  const char* made = ::mkdtemp(pattern.data());
  if (!made) std::abort();
  path_ = made;
}

TempDirectory::~TempDirectory() {
  std::filesystem::remove_all(path_);
}

}  // namespace nxbench
