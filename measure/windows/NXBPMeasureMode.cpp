/*
 * Hands out series identifiers as a fresh platform UUID string per call.
 */
#include "measure/windows/NXBPMeasureMode.h"

#include "platform/foundation/Crypto.h"

std::string NXBPMeasureMode::getDataGuid() {
  return platform::uuidString();
}
