/*
 * Implements the store's and the shell's service operations by forwarding each call to the cloud
 * facade singleton. Result handlers and queueNub pass through unchanged. An error handler that
 * takes a Value is wrapped by asTextError, so the facade's string failure code reaches it as a
 * text Value. The page-remain-time operation already takes a string error handler and passes it
 * straight on.
 */
#include "app/services/FacadeServiceOperations.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"

namespace {

// The facade is looked up on every call rather than kept, so each operation reaches whatever
// instance getCloudCoreClassInstance answers at that moment.
std::shared_ptr<NXCloud4CoreClass> facade() {
  return NXCloud4CoreClass::getCloudCoreClassInstance();
}

// The facade answers failures as text; the store's handlers take any value.
NXCloud4CoreClass::ErrorBlock asTextError(std::function<void(const platform::Value&)> error) {
  // An empty handler stays empty, so the facade gets nullptr rather than a wrapper whose call
  // would throw std::bad_function_call on the empty function inside.
  if (!error) return nullptr;
  // The closure takes ownership of the handler for as long as the facade keeps the block; a
  // failure code c reaches it as platform::Value(c).
  return [error = std::move(error)](const std::string& code) { error(platform::Value(code)); };
}

}  // namespace

void FacadeServiceOperations::cloudCommandDownloadManyFilesInfoWithUserName(
    const std::string& userName, const std::string& userID, const Value& downloadFilesInfoDic,
    ResultHandler requestResult, ErrorHandler error, const Value& queueNub) {
  facade()->cloudCommandDownloadManyFilesInfoWithUserName(userName, userID, downloadFilesInfoDic,
                                                          std::move(requestResult),
                                                          asTextError(std::move(error)), queueNub);
}

void FacadeServiceOperations::cloudCommandDownloadFileInfoUserName(
    const std::string& userName, const std::string& userID, const Value& downloadFileInfoDic,
    ResultHandler requestResult, ErrorHandler error, const Value& queueNub) {
  facade()->cloudCommandDownloadFileInfoUserName(userName, userID, downloadFileInfoDic,
                                                 std::move(requestResult), asTextError(std::move(error)),
                                                 queueNub);
}

void FacadeServiceOperations::cloudCommandPushRecordClearedUserName(
    const std::string& userName, const std::string& userID, const Value& info, ResultHandler requestResult,
    ErrorHandler error, const Value& queueNub) {
  facade()->cloudCommandPushRecordClearedUserName(userName, userID, info, std::move(requestResult),
                                                  asTextError(std::move(error)), queueNub);
}

void FacadeServiceOperations::cloudCommandUserDeviceInformationUploadedWithUserName(
    const std::string& userName, const std::string& userID, const Value& deviceInfo,
    ResultHandler requestResult, ErrorHandler error, const Value& queueNub) {
  facade()->cloudCommandUserDeviceInformationUploadedWithUserName(
      userName, userID, deviceInfo, std::move(requestResult), asTextError(std::move(error)), queueNub);
}

// Both handlers already match the facade's block types, so neither is wrapped.
void FacadeServiceOperations::cloudCOmmandPageRemainTimeWithUserName(
    const std::string& userName, const std::string& userID, const Value& pageDic,
    std::function<void(bool)> xiaomiPushSuccess, std::function<void(const std::string&)> error,
    const Value& queueNub) {
  facade()->cloudCOmmandPageRemainTimeWithUserName(userName, userID, pageDic, std::move(xiaomiPushSuccess),
                                                   std::move(error), queueNub);
}

// Only the error handler is adapted; the activity list goes to activitiesResult as the facade
// delivers it.
void FacadeServiceOperations::cloudCommandSystemOfLoadingActivitiesWithUn(
    const std::string& un, const std::string& userID, std::function<void(const Value&)> activitiesResult,
    std::function<void(const Value&)> error, const Value& queueNub) {
  facade()->cloudCommandSystemOfLoadingActivitiesWithUn(un, userID, std::move(activitiesResult),
                                                        asTextError(std::move(error)), queueNub);
}
