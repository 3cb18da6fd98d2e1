/*
 * Plays one sound file: the file is checked when the player is made, then decoded on first play
 * and kept. A main-loop timer of the clip's length ends playback and calls onFinish_. Every
 * started file is recorded in a process-wide list that played() exposes.
 */
#include "platform/audio/AudioPlayer.h"

#include "platform/foundation/ProcessValue.h"

namespace audio {
namespace {

std::vector<std::filesystem::path>& playedFiles() {
  static platform::ProcessValue<std::vector<std::filesystem::path>> files;
  return files.get();
}

}  // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::withContentsOfFile(const std::filesystem::path& file,
                                                             std::string* error) {
  if (!looksLikeSoundFile(file, error)) return nullptr;
  return std::make_shared<AudioPlayer>(Key{}, file);
}

AudioPlayer::AudioPlayer(Key, std::filesystem::path file) : file_(std::move(file)) {}

AudioPlayer::~AudioPlayer() {
  stop();
}

const std::vector<std::filesystem::path>& AudioPlayer::played() {
  return playedFiles();
}

bool AudioPlayer::play() {
  if (isPlaying()) return true;
  if (!clip_) {
    std::string error;
    clip_ = decodeSoundFile(file_, &error);
    if (!clip_) {
      // Decode failures reach onDecodeError_ later on the main run loop, not inside play().
      reportDecodeError(std::move(error));
      return false;
    }
  }
  playedFiles().push_back(file_);
  stream_ = AudioOutput::start(*clip_);
  std::weak_ptr<AudioPlayer> weak = weak_from_this();
  // The timer captures the player weakly, so a released player's timer does nothing.
  endTimer_ = platform::RunLoop::main().scheduleTimer(
      clip_->duration(), false,
      [weak](platform::Timer&) {
        if (auto player = weak.lock()) player->playedOut();
      },
      weak);
  return true;
}

void AudioPlayer::stop() {
  // Invalidating the timer keeps a stopped player from firing onFinish_ later; AudioOutput::stop
  // ignores stream 0.
  if (endTimer_) endTimer_->invalidate();
  endTimer_ = nullptr;
  AudioOutput::stop(stream_);
  stream_ = 0;
}

void AudioPlayer::playedOut() {
  stop();
  if (onFinish_) onFinish_(*this, true);
}

void AudioPlayer::reportDecodeError(std::string error) {
  std::weak_ptr<AudioPlayer> weak = weak_from_this();
  platform::dispatchMain([weak, error = std::move(error)] {
    auto player = weak.lock();
    if (player && player->onDecodeError_) player->onDecodeError_(*player, error);
  });
}

}  // namespace audio
