#pragma once
// An animation of numbered picture files ("<prefix><number>.png" in the application's resources), one frame
// per delayed call: once forwards to the last frame, forwards in an endless loop (every pass after the first
// shows frames 1 to 96), or backwards to the first frame. Each frame is read when it is shown and dropped
// with the next; the view's tag is the number of the frame shown. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/views/ImageView.h"

class BPSequenceImage : public ui::ImageView {
 public:
  // Every pass of the endless loop after the first.
  static constexpr std::int32_t kLoopStart = 1;
  static constexpr std::int32_t kLoopCount = 95;

  // Shows frame `start`; `count` steps follow it, `speed` seconds apart.
  BPSequenceImage(ui::ImagePtr image, std::string imageName, std::int32_t start, std::int32_t count,
                  float speed);

  void startSequenceAnimating();
  void startLineSequenceAnimating();
  // One step back; the first call starts the backward run, which cancels every other pending step.
  void ResumeSequenceAnimating();
  // Cancels every pending step.
  void StopSequenceAnimting();
  // Cancels the pending forward and looping steps; a backward run goes on.
  void stopAnimating();
  // Shows frame `start` of a new range; schedules nothing.
  void SetStartIndex(std::int32_t start, std::int32_t count);
  // One forward step, and one looping step.
  void ChangeImage();
  void changeLineImage();

  // The file of a frame: "wave" and 7 give "wave7.png".
  static std::string frameFileName(const std::string& prefix, std::int32_t frame);

  std::int32_t index() const { return m_iIndex; }
  bool animateFlag() const { return animateFlag_; }
  void setAnimateFlag(bool flag) { animateFlag_ = flag; }

 private:
  void showFrame(std::int32_t frame);
  void scheduleStep(const char* operation, void (BPSequenceImage::*step)());

  std::string m_strImageName;
  std::int32_t m_iStartIndex;
  std::int32_t m_iCount;
  std::int32_t m_iIndex;
  float m_fSpeed;
  bool animateFlag_ = false;
};
