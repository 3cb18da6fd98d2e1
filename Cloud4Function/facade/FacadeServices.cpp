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

// Push records ride on the service channel's operation 61; until that channel carries it, nothing is sent
// and the actions are not called (the trim step relies on nothing of the outcome).
void NXCloud4CoreClass::cloudCommandXiaomiPushWithUn(const std::string&, const std::string&, const Value&,
                                                     std::function<void(bool)>,
                                                     std::function<void(const std::string&)>, const Value&) {}

void NXCloud4CoreClass::cloudCommandUserUploadInfo(const Value& userInfo, int queueNub) {
  cloudCommandUserUploadInfo(userInfo, Value(queueNub));
}

// The Wi-Fi monitor's readings come through the device channel, which does not carry requests yet: the
// request is not issued, and the error block says so at once.
void NXCloud4CoreClass::DVXBPMDataDownloadWithUserEmail(const std::string&, const std::string&, const Value&,
                                                        const Value&, const Value&,
                                                        std::function<void(const Value&)>,
                                                        std::function<void(const std::string&)> resultError,
                                                        const Value&) {
  if (resultError) resultError(CloudErrorType::kBlockRequestNotIssued);
}
