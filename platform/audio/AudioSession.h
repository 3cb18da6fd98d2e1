#pragma once
// The application's audio session: its category and whether it is active. Main thread only.

#include <string>

namespace audio {

inline constexpr char kAudioSessionCategoryPlayback[] = "AVAudioSessionCategoryPlayback";

class AudioSession {
 public:
  static AudioSession& shared();

  // False (the category unchanged) for an empty category.
  bool setCategory(const std::string& category);
  const std::string& category() const { return category_; }
  bool setActive(bool active);
  bool isActive() const { return active_; }

 private:
  std::string category_;
  bool active_ = false;
};

}  // namespace audio
