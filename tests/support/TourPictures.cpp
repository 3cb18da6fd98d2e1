/*
 * Lists the folder's file names and sorts them, so the two-digit prefix sets the tour's order.
 */
#include "tests/support/TourPictures.h"

#include <algorithm>

namespace nxtest {

std::vector<std::string> tourStopNames(const std::filesystem::path& pictures) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(pictures))
    files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  // For example, "07-home.png" has size 11, so substr(3, 4) gives "home".
  std::vector<std::string> names;
  // "NN-" before the name and ".png" after it.
  for (const std::string& file : files) names.push_back(file.substr(3, file.size() - 7));
  return names;
}

}  // namespace nxtest
