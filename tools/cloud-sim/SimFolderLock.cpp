#include "tools/cloud-sim/SimFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace cloudsim {

SimFolderLock::SimFolderLock(const std::filesystem::path& dataDirectory)
    : file_(dataDirectory / "cloud-sim.lock") {
  std::error_code ignored;
  std::filesystem::create_directories(dataDirectory, ignored);
  descriptor_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ < 0) return;
  outcome_ = ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 ? Outcome::taken : Outcome::busy;
}

void SimFolderLock::waitFor(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (outcome_ == Outcome::busy && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) outcome_ = Outcome::taken;
  }
}

SimFolderLock::~SimFolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace cloudsim
