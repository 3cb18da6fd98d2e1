#pragma once
// What the camera stand-in keeps for the process: whether there is a camera and this application may use
// it, what it is pointed at, and the sessions running on it. Main thread only; fresh at every process reset.

#include <memory>
#include <optional>
#include <vector>

#include "platform/camera/CaptureDevice.h"
#include "platform/ui/graphics/Image.h"

namespace camera {

class CaptureSession;

struct CameraState {
  bool unavailable = false;
  AuthorizationStatus authorization = AuthorizationStatus::NotDetermined;
  // Set once a picture was handed to the camera (null included): the setting's file is no longer looked at.
  std::optional<ui::ImagePtr> handedPicture;
  std::vector<std::weak_ptr<CaptureSession>> runningSessions;
};

CameraState& cameraState();

}  // namespace camera
