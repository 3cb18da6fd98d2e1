#pragma once
// System sounds: a sound is made from a file path and played by its identifier, heard through the audio
// output where a device exists and the file is a sound (a path that is none plays silently); the sounds
// played are kept, in order, for tests. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioPlayer;

using SystemSoundID = std::uint32_t;

class SystemSound {
 public:
  static SystemSound& shared();

  // A new identifier for the sound at `path`.
  SystemSoundID createSystemSound(const std::string& path);
  // Plays the sound; an unknown identifier plays nothing.
  void play(SystemSoundID sound);
  void dispose(SystemSoundID sound);

  // The paths of the sounds played, in order.
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> paths_;  // by identifier - 1; an empty path once disposed
  std::vector<std::string> played_;
  // The sounds still playing, kept until they end.
  std::vector<std::shared_ptr<AudioPlayer>> playing_;
};

}  // namespace audio
