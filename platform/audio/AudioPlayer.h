#pragma once
// Plays one sound file, as the phone's audio player does: made for a file (refused when the file is missing
// or no sound file), it decodes the file when asked to play, and tells its owner when the sound has played
// to its end or could not be decoded. The end comes after the sound's real length on the run loop's clock,
// so in tests a clip "plays" for as long as it lasts; where an output device exists it is heard too.
// The files played are kept, in order, for tests. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundClip.h"
#include "platform/foundation/RunLoop.h"

namespace audio {

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
  struct Key {};

 public:
  using FinishHandler = std::function<void(AudioPlayer& player, bool successfully)>;
  using DecodeErrorHandler = std::function<void(AudioPlayer& player, const std::string& error)>;

  // Null, with the reason in `error`, when the file is missing or no sound file.
  static std::shared_ptr<AudioPlayer> withContentsOfFile(const std::filesystem::path& file,
                                                         std::string* error = nullptr);
  AudioPlayer(Key, std::filesystem::path file);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Called on the main queue: once the sound has played out, or when its data cannot be decoded.
  void setFinishHandler(FinishHandler handler) { onFinish_ = std::move(handler); }
  void setDecodeErrorHandler(DecodeErrorHandler handler) { onDecodeError_ = std::move(handler); }

  // Starts (or resumes) playing; false when it cannot (the decode error follows on the main queue).
  bool play();
  // Stops at once; no finish is reported.
  void stop();
  bool isPlaying() const { return endTimer_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }
  // In seconds; known once the file was decoded (at the first play).
  double duration() const { return clip_ ? clip_->duration() : 0; }

  // Every file a player started, in order; forgotten by the process reset.
  static const std::vector<std::filesystem::path>& played();

 private:
  void playedOut();
  void reportDecodeError(std::string error);

  std::filesystem::path file_;
  std::optional<SoundClip> clip_;
  FinishHandler onFinish_;
  DecodeErrorHandler onDecodeError_;
  platform::TimerRef endTimer_;
  AudioOutput::StreamId stream_ = 0;
};

}  // namespace audio
