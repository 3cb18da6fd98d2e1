/*
 * Thin forwards from the facade: the three action-log entry points pass their arguments unchanged
 * to entryPoints_ and return its answer, and preparing an action log goes straight to
 * generateLogClass_. The integer form of cloudCommandUserUploadInfo wraps its queue number in a
 * Value and calls the Value form, so both forms share one path.
 */
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"

bool NXCloud4CoreClass::cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType,
                                                             int changeType, const std::string& dataOwner) {
  return entryPoints_.cloudCommandAddActionLogWithUserData(data, dataType, changeType, dataOwner);
}

bool NXCloud4CoreClass::cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                                  int changeType) {
  return entryPoints_.cloudCommandAddActionLogWithGuestUserData(data, dataType, changeType);
}

bool NXCloud4CoreClass::cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                                               int changeType) {
  return entryPoints_.cloudCommandAddActionLogWithDeviceData(data, dataType, changeType);
}

void NXCloud4CoreClass::prepareActionLogWithDataType(int dataType, const std::string& dataOwner) {
  generateLogClass_.prepareActionLogWithDataType(dataType, dataOwner);
}

void NXCloud4CoreClass::cloudCommandUserUploadInfo(const Value& userInfo, int queueNub) {
  cloudCommandUserUploadInfo(userInfo, Value(queueNub));
}
