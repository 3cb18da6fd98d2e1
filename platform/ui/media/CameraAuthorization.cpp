/*
 * Keeps one camera authorization status per process in a ProcessValue; status reads it and
 * setStatus replaces it.
 */
#include "platform/ui/media/CameraAuthorization.h"

#include "platform/foundation/ProcessValue.h"

namespace ui {
namespace {

CameraAuthorizationStatus& kept() {
  static platform::ProcessValue<CameraAuthorizationStatus> status;
  return status.get();
}

}  // namespace

CameraAuthorizationStatus CameraAuthorization::status() {
  return kept();
}

void CameraAuthorization::setStatus(CameraAuthorizationStatus status) {
  kept() = status;
}

}  // namespace ui
