/*
 * Runs the pipeline from the camera input to the metadata outputs. While it runs, the session is
 * listed weakly in the camera state so that pointAt can reach it; each read decodes the picture at
 * once but hands the codes to the outputs later on the main run loop. A generation counter that
 * changes at every start and stop drops codes from an earlier run. Outputs learn whether a camera
 * input is present as inputs and outputs are added, whichever comes first.
 */
#include "platform/camera/CaptureSession.h"

#include <algorithm>

#include "platform/camera/CameraState.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CodeReader.h"
#include "platform/camera/MetadataOutput.h"
#include "platform/foundation/RunLoop.h"

namespace camera {

CaptureSession::~CaptureSession() {
  // By the time the destructor runs, this session's own weak entry has already expired, so this
  // sweep removes it along with any others that expired.
  std::erase_if(cameraState().runningSessions, [](const auto& weak) { return weak.expired(); });
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
  if (!input) return;
  inputs_.push_back(std::move(input));
  // Outputs added earlier now list every readable kind as available.
  for (const auto& output : outputs_) output->setHasCamera(true);
}

void CaptureSession::addOutput(std::shared_ptr<MetadataOutput> output) {
  if (!output) return;
  // An output added after the input learns of the camera at once.
  output->setHasCamera(!inputs_.empty());
  outputs_.push_back(std::move(output));
}

void CaptureSession::startRunning() {
  // A repeated start adds no second entry to the list.
  if (running_) return;
  // The entry reaches the session only if a shared_ptr owns it; otherwise weak_from_this is empty.
  cameraState().runningSessions.push_back(weak_from_this());
  // The running state is set before the read, so the read captures the generation of this run.
  setRunning(true);
  readPicture();
}

void CaptureSession::stopRunning() {
  if (!running_) return;
  // Removes this session and sweeps away expired entries too.
  std::erase_if(cameraState().runningSessions, [this](const auto& weak) {
    auto session = weak.lock();
    return !session || session.get() == this;
  });
  setRunning(false);
}

std::uint64_t CaptureSession::addRunningObserver(RunningObserver observer) {
  // Ids start at 1 and are never given again.
  observers_.emplace(nextObserver_, std::move(observer));
  return nextObserver_++;
}

void CaptureSession::removeRunningObserver(std::uint64_t id) {
  observers_.erase(id);
}

void CaptureSession::cameraPictureChanged() {
  if (running_) readPicture();
}

void CaptureSession::setRunning(bool running) {
  running_ = running;
  // Start and stop both count: start makes 1, stop 2, and a second start 3; codes read at 1 but
  // delivered at 3 are dropped.
  ++generation_;
  // An observer may remove itself or others.
  std::map<std::uint64_t, RunningObserver> observers = observers_;
  for (const auto& [id, observer] : observers)
    if (observers_.contains(id)) observer(running);
}

void CaptureSession::readPicture() {
  // Without an input nothing is read, even while running.
  if (inputs_.empty()) return;
  ui::ImagePtr picture = CaptureDevice::picture();
  if (!picture) return;
  std::vector<MetadataObject> codes = readCodes(*picture);
  if (codes.empty()) return;
  // Codes of a run that has stopped since are not reported.
  platform::dispatchMain([weak = weak_from_this(), generation = generation_, codes = std::move(codes)] {
    auto session = weak.lock();
    if (!session || !session->running_ || session->generation_ != generation) return;
    // Outputs are copied, so the loop is not disturbed if the list changes during delivery.
    std::vector<std::shared_ptr<MetadataOutput>> outputs = session->outputs_;
    for (const auto& output : outputs) output->deliver(codes);
  });
}

}  // namespace camera
