// The result screen's read-out: the reading's voice clips played one after another while the read-out
// button shows its three-frame animation. A clip that is missing, a player that cannot be made and a clip
// that cannot be decoded all end the read-out as its end does.

#include "measure/result/VoiceClips.h"
#include "measure/screens/BPReasultViewController.h"
#include "measure/screens/ScreenEvents.h"
#include "platform/audio/SoundResources.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/Button.h"

namespace {

constexpr char kClipType[] = "mp3";
constexpr char kIdleVoiceImage[] = "voiceimage.png";
constexpr int kVoiceFrames = 3;

}  // namespace

void BPReasultViewController::voiceMeasureReasultButtonPressed() {
  if (voiceFlag_) {
    stopReadOut();
    return;
  }
  if (!measureResult_) return;
  voiceFlag_ = true;
  addTimer();
  arrayOfTracks_ = readOutClips(*measureResult_);
  startPlaying();
}

void BPReasultViewController::startPlaying() {
  lianxunPlay_ = 0;
  if (avAudioPlayer_) {
    avAudioPlayer_->stop();
    avAudioPlayer_ = nullptr;
    return;
  }
  playTrack(0);
}

void BPReasultViewController::playTrack(std::size_t index) {
  std::optional<std::filesystem::path> clip =
      index < arrayOfTracks_.size() ? audio::pathForSoundResource(arrayOfTracks_[index], kClipType)
                                    : std::nullopt;
  avAudioPlayer_ = clip ? audio::AudioPlayer::withContentsOfFile(*clip) : nullptr;
  if (!avAudioPlayer_) {
    stopReadOut();
    return;
  }
  std::weak_ptr<BPReasultViewController> weak = strongAs<BPReasultViewController>();
  avAudioPlayer_->setFinishHandler([weak](audio::AudioPlayer&, bool) {
    if (auto screen = weak.lock()) screen->trackFinished();
  });
  avAudioPlayer_->setDecodeErrorHandler([weak](audio::AudioPlayer&, const std::string&) {
    if (auto screen = weak.lock()) screen->stopReadOut();
  });
  avAudioPlayer_->play();
}

void BPReasultViewController::trackFinished() {
  if (lianxunPlay_ + 1 >= static_cast<int>(arrayOfTracks_.size())) {
    stopReadOut();
    return;
  }
  ++lianxunPlay_;
  avAudioPlayer_->stop();
  playTrack(static_cast<std::size_t>(lianxunPlay_));
}

void BPReasultViewController::appWillBackground() {
  stopReadOut();
}

void BPReasultViewController::stopReadOut() {
  lianxunPlay_ = 0;
  if (avAudioPlayer_) {
    avAudioPlayer_->stop();
    avAudioPlayer_ = nullptr;
  }
  voiceFlag_ = false;
  removeTimer();
  if (voiceMeasureReasultButton_) voiceMeasureReasultButton_->setImage(ui::Image::named(kIdleVoiceImage));
}

void BPReasultViewController::addTimer() {
  voiceCount_ = 0;
  if (voiceTimer_) voiceTimer_->invalidate();
  voiceTimer_ = timerWhileAlive(*this, kVoiceFrameSeconds, true, &BPReasultViewController::runTimePage);
}

// The read-out's own timer only: the doctor button's slide goes on.
void BPReasultViewController::removeTimer() {
  if (voiceTimer_) voiceTimer_->invalidate();
  voiceTimer_ = nullptr;
}

void BPReasultViewController::runTimePage() {
  ++voiceCount_;
  if (voiceMeasureReasultButton_)
    voiceMeasureReasultButton_->setImage(
        ui::Image::named("voiceimage" + std::to_string(voiceCount_) + ".png"));
  if (voiceCount_ == kVoiceFrames) voiceCount_ = 0;
}
