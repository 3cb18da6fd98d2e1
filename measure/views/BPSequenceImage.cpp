/*
 * Plays numbered picture frames by scheduling one delayed call per frame on the main run loop.
 * Each call shows a frame and schedules the next one, so cancelling the pending call stops the
 * run. The forward, looping and backward runs use separate operation names, so each can be
 * cancelled alone. All three runs move the same m_iIndex, and SetStartIndex resets both the range
 * and the index.
 */
#include "measure/views/BPSequenceImage.h"

#include "measure/frames/BUCoreUtility.h"
#include "platform/foundation/RunLoop.h"

namespace {

// These names are the keys cancelPerform matches against. Each run reschedules under its own name.
constexpr char kForwardStep[] = "ChangeImage";
constexpr char kLoopingStep[] = "changeLineImage";
constexpr char kBackwardStep[] = "ResumeSequenceAnimating";
constexpr int kPreloadedPictures = 30;

}  // namespace

BPSequenceImage::BPSequenceImage(ui::ImagePtr image, std::string imageName, std::int32_t start,
                                 std::int32_t count, float speed)
    : ImageView(std::move(image)),
      m_strImageName(std::move(imageName)),
      m_iStartIndex(start),
      m_iCount(count),
      m_iIndex(start),
      m_fSpeed(speed) {
  showFrame(start);
  // Looks up bp_testanimation_0 through bp_testanimation_29 by name and discards each result.
  // showFrame builds its file names from m_strImageName instead.
  for (int picture = 0; picture < kPreloadedPictures; ++picture)
    ui::Image::named("bp_testanimation_" + std::to_string(picture));
}

std::string BPSequenceImage::frameFileName(const std::string& prefix, std::int32_t frame) {
  return prefix + std::to_string(frame) + ".png";
}

void BPSequenceImage::showFrame(std::int32_t frame) {
  setImage(BUCoreUtility::newImageFromResource(frameFileName(m_strImageName, frame)));
  setTag(frame);
}

// The next step runs m_fSpeed seconds later under the given operation name, passing
// weak_from_this() along with the call.
void BPSequenceImage::scheduleStep(const char* operation, void (BPSequenceImage::*step)()) {
  platform::RunLoop::main().perform(
      this, operation, {}, m_fSpeed, [this, step](const platform::Value&) { (this->*step)(); },
      weak_from_this());
}

void BPSequenceImage::startSequenceAnimating() {
  // Cancelling first means a second start replaces the pending step instead of running two chains
  // at once.
  platform::RunLoop::main().cancelPerform(this, kForwardStep, {});
  scheduleStep(kForwardStep, &BPSequenceImage::ChangeImage);
}

void BPSequenceImage::startLineSequenceAnimating() {
  platform::RunLoop::main().cancelPerform(this, kLoopingStep, {});
  scheduleStep(kLoopingStep, &BPSequenceImage::changeLineImage);
}

void BPSequenceImage::ChangeImage() {
  // Start 0 with count 10 shows frames 1 to 10, one per step, then stops with index 10.
  if (m_iIndex >= m_iStartIndex + m_iCount) return;
  showFrame(++m_iIndex);
  scheduleStep(kForwardStep, &BPSequenceImage::ChangeImage);
}

void BPSequenceImage::changeLineImage() {
  if (m_iIndex < m_iStartIndex + m_iCount) {
    showFrame(++m_iIndex);
    scheduleStep(kLoopingStep, &BPSequenceImage::changeLineImage);
    return;
  }
  // After the last frame the range becomes 1 to 96: frame 1 is shown now and frame 2 on the next
  // step.
  SetStartIndex(kLoopStart, kLoopCount);
  startLineSequenceAnimating();
}

void BPSequenceImage::ResumeSequenceAnimating() {
  StopSequenceAnimting();
  // With start 0 and index 5, the run shows frames 4, 3, 2, 1 and 0, then stops.
  if (m_iStartIndex >= m_iIndex) return;
  showFrame(--m_iIndex);
  scheduleStep(kBackwardStep, &BPSequenceImage::ResumeSequenceAnimating);
}

void BPSequenceImage::StopSequenceAnimting() {
  platform::RunLoop::main().cancelPerforms(this);
}

void BPSequenceImage::stopAnimating() {
  platform::RunLoop::main().cancelPerform(this, kForwardStep, {});
  platform::RunLoop::main().cancelPerform(this, kLoopingStep, {});
}

void BPSequenceImage::SetStartIndex(std::int32_t start, std::int32_t count) {
  m_iCount = count;
  // The index equals start, so the next forward step shows start + 1.
  m_iIndex = m_iStartIndex = start;
  showFrame(start);
}
