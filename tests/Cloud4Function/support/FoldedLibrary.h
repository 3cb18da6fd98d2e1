#pragma once
// The Library folder as every reader other than the upload queue's own finds it (python's plistlib, a
// test reading the property list): each queue folded into its property-list file first.

#include <filesystem>
#include <string>
#include <vector>

namespace nxtest {

void foldQueuesIn(const std::filesystem::path& folder);
// The names of the Library's files, sorted, once every queue is folded.
std::vector<std::string> foldedLibraryFileNames();

}  // namespace nxtest
