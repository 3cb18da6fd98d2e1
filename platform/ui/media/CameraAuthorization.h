#pragma once
// The phone's answer to whether this application may use the camera for video, as a stand-in: a setting
// that tests and the demo choose (not yet asked, unless told otherwise). Main thread only.

namespace ui {

enum class CameraAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class CameraAuthorization {
 public:
  static CameraAuthorizationStatus status();
  static void setStatus(CameraAuthorizationStatus status);
};

}  // namespace ui
