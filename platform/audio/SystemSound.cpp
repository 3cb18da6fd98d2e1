/*
 * A sound identifier is its path's index plus one, so identifiers are never reused, and disposing
 * blanks the path rather than removing it. play records the path, then keeps each started
 * AudioPlayer in playing_ until its finish handler removes it.
 */
#include "platform/audio/SystemSound.h"

#include "platform/audio/AudioPlayer.h"
#include "platform/foundation/ProcessValue.h"

namespace audio {

SystemSound& SystemSound::shared() {
  static platform::ProcessValue<SystemSound> shared;
  return shared.get();
}

SystemSoundID SystemSound::createSystemSound(const std::string& path) {
  paths_.push_back(path);
  return static_cast<SystemSoundID>(paths_.size());
}

void SystemSound::play(SystemSoundID sound) {
  if (sound == 0 || sound > paths_.size() || paths_[sound - 1].empty()) return;
  // The path is recorded before the player is made, so it is listed as played even when the file
  // is no sound and plays silently.
  played_.push_back(paths_[sound - 1]);
  auto player = AudioPlayer::withContentsOfFile(paths_[sound - 1]);
  if (!player) return;
  AudioPlayer* raw = player.get();
  // The raw pointer identifies the player without the handler holding a shared_ptr to its own
  // player.
  player->setFinishHandler([this, raw](AudioPlayer&, bool) {
    std::erase_if(playing_, [raw](const std::shared_ptr<AudioPlayer>& held) { return held.get() == raw; });
  });
  // A player that fails to start is not kept and is released when this function returns.
  if (player->play()) playing_.push_back(std::move(player));
}

void SystemSound::dispose(SystemSoundID sound) {
  if (sound != 0 && sound <= paths_.size()) paths_[sound - 1].clear();
}

}  // namespace audio
