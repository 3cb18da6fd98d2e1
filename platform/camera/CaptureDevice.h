#pragma once
// The phone's camera. What it is pointed at is a picture: one handed to it (a test, the tour), else the file
// the setting "camera.picture" names; with neither it sees nothing. Whether the phone has a camera at all
// is a setting of its own: it has one unless a test says otherwise; so is the phone's answer to whether this
// application may use it for video: not yet asked unless a test or the demo says otherwise.

#include <memory>

#include "platform/foundation/Error.h"
#include "platform/ui/graphics/Image.h"

namespace camera {

inline constexpr char kCaptureErrorDomain[] = "AVFoundationErrorDomain";
// No camera to open.
inline constexpr int kCaptureErrorDeviceNotAvailable = -11814;

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class CaptureDevice {
 public:
  static AuthorizationStatus authorizationStatus();
  static void setAuthorizationStatus(AuthorizationStatus status);

  // The camera; null on a phone without one.
  static std::shared_ptr<CaptureDevice> defaultVideoDevice();
  static void setCameraAvailable(bool available);

  // Points the camera at the picture (null: at nothing); the sessions running read it at once.
  static void pointAt(ui::ImagePtr picture);
  // What the camera sees now; null for nothing.
  static ui::ImagePtr picture();
};

// The camera as a session's input.
class CaptureDeviceInput {
 public:
  // Null (with the reason in `error`) without a device.
  static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
      const std::shared_ptr<CaptureDevice>& device, platform::Error* error = nullptr);
  const std::shared_ptr<CaptureDevice>& device() const { return device_; }

  explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}

 private:
  std::shared_ptr<CaptureDevice> device_;
};

}  // namespace camera
