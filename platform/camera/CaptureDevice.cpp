/*
 * Keeps the camera's state in one process-wide CameraState and answers the static questions about
 * it: whether a camera exists, what the application may do, and what picture it sees. A picture
 * handed through pointAt takes precedence over the file named in the configuration, and handing
 * one reads it again in every running session at once. The device object carries no state of its
 * own and only opens an input.
 */
#include "platform/camera/CaptureDevice.h"

#include <algorithm>

#include "platform/camera/CameraState.h"
#include "platform/camera/CaptureSession.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/ProcessValue.h"

namespace camera {

namespace {

constexpr char kPictureSetting[] = "camera.picture";

}  // namespace

CameraState& cameraState() {
  // All callers share the single CameraState held by this ProcessValue.
  static platform::ProcessValue<CameraState> state;
  return state.get();
}

AuthorizationStatus CaptureDevice::authorizationStatus() {
  return cameraState().authorization;
}

void CaptureDevice::setAuthorizationStatus(AuthorizationStatus status) {
  cameraState().authorization = status;
}

std::shared_ptr<CaptureDevice> CaptureDevice::defaultVideoDevice() {
  // Otherwise each call makes a new device; every one of them reads the same shared state.
  if (cameraState().unavailable) return nullptr;
  return std::make_shared<CaptureDevice>();
}

void CaptureDevice::setCameraAvailable(bool available) {
  // Stored negated, so that a fresh state (false) means the phone has a camera.
  cameraState().unavailable = !available;
}

void CaptureDevice::pointAt(ui::ImagePtr picture) {
  CameraState& state = cameraState();
  // The optional is set even for a null picture: after pointAt(nullptr) the camera sees nothing
  // rather than the configured file.
  state.handedPicture = std::move(picture);
  // A session that stops while reading leaves the list; walk a copy.
  std::vector<std::weak_ptr<CaptureSession>> sessions = state.runningSessions;
  for (const auto& weak : sessions)
    if (auto session = weak.lock()) session->cameraPictureChanged();
}

ui::ImagePtr CaptureDevice::picture() {
  const CameraState& state = cameraState();
  // A handed picture wins even when it is null.
  if (state.handedPicture) return *state.handedPicture;
  const std::string file = platform::Configuration::shared().string(kPictureSetting);
  // The file is loaded again on every call; an empty setting means no picture.
  return file.empty() ? nullptr : ui::Image::fromFile(file);
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, platform::Error* error) {
  // The error is filled only when the caller passed somewhere to put it.
  if (!device) {
    if (error) *error = {kCaptureErrorDomain, kCaptureErrorDeviceNotAvailable, "There is no camera to open"};
    return nullptr;
  }
  return std::make_shared<CaptureDeviceInput>(device);
}

}  // namespace camera
