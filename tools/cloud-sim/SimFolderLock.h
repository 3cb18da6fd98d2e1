#pragma once
// The cloud of a data folder holds the folder's lock ("<data folder>/cloud-sim.lock") while it runs. A cloud
// started on the folder while the folder's previous cloud is still ending (its run has just ended) waits for
// it to let go, and so tells the folder's cloud, still running, from another program on the folder's port.

#include <filesystem>

namespace cloudsim {

class SimFolderLock {
 public:
  enum class Outcome {
    taken,
    busy,         // still held by another cloud of the folder at the end of the wait
    unavailable,  // the lock file cannot be made
  };

  // Takes the lock of `dataDirectory` when no other cloud holds it.
  explicit SimFolderLock(const std::filesystem::path& dataDirectory);
  // While busy: waits at most `seconds` for the other holder to let go.
  void waitFor(double seconds);
  // Lets go.
  ~SimFolderLock();
  SimFolderLock(const SimFolderLock&) = delete;
  SimFolderLock& operator=(const SimFolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int descriptor_ = -1;
  Outcome outcome_ = Outcome::unavailable;
};

}  // namespace cloudsim
