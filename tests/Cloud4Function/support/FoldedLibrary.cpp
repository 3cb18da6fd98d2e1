/*
 * Folds each upload-queue journal in a folder into the property-list file it belongs to, then
 * lists the Library's files. foldQueuesIn first waits for the named serial queues to go idle, with
 * a 30-second deadline, and foldedLibraryFileNames calls it on the Library before listing.
 */
#include "tests/Cloud4Function/support/FoldedLibrary.h"

#include <algorithm>

#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/SerialQueue.h"

namespace fs = std::filesystem;

namespace nxtest {

void foldQueuesIn(const fs::path& folder) {
  // A fold of the queues' own may be under way.
  platform::SerialQueue::waitUntilNamedQueuesIdle(std::chrono::steady_clock::now() +
                                                  std::chrono::seconds(30));
  // pathFor with an empty base is used as the suffix a journal adds, so cutting it off a matching
  // name leaves the base path that PropertyListArrayFile folds.
  const std::string journal = QueueJournal::pathFor("").string();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().string();
    if (name.ends_with(journal)) PropertyListArrayFile(name.substr(0, name.size() - journal.size())).fold();
  }
}

std::vector<std::string> foldedLibraryFileNames() {
  const fs::path library = platform::AppDirectories::library();
  foldQueuesIn(library);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(library))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace nxtest
