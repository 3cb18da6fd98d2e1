/*
 * Gives the controller a fixed address to send notifications as, and saves a context, logging any
 * failure while its changes stay pending.
 */
#include "platform/foundation/Log.h"
#include "store/NXCommDataController.h"

const void* NXCommDataController::classObject() {
  static const char kClass = 0;
  return &kClass;
}

bool NXCommDataController::saveDataToCoredataLock(const std::shared_ptr<objectstore::Context>& context) {
  if (!context) return false;
  objectstore::StoreError error;
  if (context->save(&error)) return true;
  platform::logError("store: save failed, changes stay pending: " + error.message);
  return false;
}
