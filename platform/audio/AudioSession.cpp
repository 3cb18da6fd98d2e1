#include "platform/audio/AudioSession.h"

#include "platform/foundation/ProcessReset.h"

namespace audio {

AudioSession& AudioSession::shared() {
  static AudioSession session;
  return session;
}

AudioSession::AudioSession() {
  platform::registerProcessReset([this] { reset(); });
}

void AudioSession::reset() {
  category_.clear();
  active_ = false;
}

bool AudioSession::setCategory(const std::string& category) {
  if (category.empty()) return false;
  category_ = category;
  return true;
}

bool AudioSession::setActive(bool active) {
  active_ = active;
  return true;
}

}  // namespace audio
