#include "platform/audio/SystemSound.h"

#include "platform/foundation/ProcessReset.h"

namespace audio {

SystemSound& SystemSound::shared() {
  static SystemSound sounds;
  return sounds;
}

SystemSound::SystemSound() {
  platform::registerProcessReset([this] { reset(); });
}

void SystemSound::reset() {
  paths_.clear();
  played_.clear();
}

SystemSoundID SystemSound::createSystemSound(const std::string& path) {
  paths_.push_back(path);
  return static_cast<SystemSoundID>(paths_.size());
}

void SystemSound::play(SystemSoundID sound) {
  if (sound == 0 || sound > paths_.size() || paths_[sound - 1].empty()) return;
  played_.push_back(paths_[sound - 1]);
}

void SystemSound::dispose(SystemSoundID sound) {
  if (sound != 0 && sound <= paths_.size()) paths_[sound - 1].clear();
}

}  // namespace audio
