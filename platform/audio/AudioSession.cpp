/*
 * The shared session keeps its category and active flag in one process-wide value; setCategory
 * refuses only an empty category, and setActive accepts any value and returns true.
 */
#include "platform/audio/AudioSession.h"

#include "platform/foundation/ProcessValue.h"

namespace audio {

AudioSession& AudioSession::shared() {
  static platform::ProcessValue<AudioSession> shared;
  return shared.get();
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
