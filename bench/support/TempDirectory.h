#pragma once
// A fresh directory under the system's temporary folder, removed with all it holds when the object goes.

#include <filesystem>
#include <string>

namespace nxbench {

class TempDirectory {
 public:
  // Named "<prefix>-" and six random characters.
  explicit TempDirectory(const std::string& prefix);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace nxbench
