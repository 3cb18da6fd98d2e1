#include "app/services/FacadeServiceOperations.h"

#include "platform/foundation/Log.h"

// The facade has no worker for these service operations in this build: each is answered as a request that
// could not be prepared ("200"), and nothing is sent.
namespace {

constexpr char kNoRequest[] = "200";

void unavailable(const char* operation) {
  platform::logDebug(std::string("shell: service operation ") + operation +
                     " is not available in this build");
}

}  // namespace

void FacadeServiceOperations::cloudCommandDownloadManyFilesInfoWithUserName(const std::string&,
                                                                            const std::string&, const Value&,
                                                                            ResultHandler, ErrorHandler error,
                                                                            const Value&) {
  unavailable("news_batch_download");
  if (error) error(Value(kNoRequest));
}

void FacadeServiceOperations::cloudCommandDownloadFileInfoUserName(const std::string&, const std::string&,
                                                                   const Value&, ResultHandler,
                                                                   ErrorHandler error, const Value&) {
  unavailable("newspaper_download");
  if (error) error(Value(kNoRequest));
}

void FacadeServiceOperations::cloudCommandPushRecordClearedUserName(const std::string&, const std::string&,
                                                                    const Value&, ResultHandler,
                                                                    ErrorHandler error, const Value&) {
  unavailable("pushLog_Update");
  if (error) error(Value(kNoRequest));
}

void FacadeServiceOperations::cloudCommandUserDeviceInformationUploadedWithUserName(
    const std::string&, const std::string&, const Value&, ResultHandler, ErrorHandler error, const Value&) {
  unavailable("userdeviceinfo_up");
  if (error) error(Value(kNoRequest));
}

void FacadeServiceOperations::cloudCOmmandPageRemainTimeWithUserName(
    const std::string&, const std::string&, const Value&, std::function<void(bool)>,
    std::function<void(const std::string&)> error, const Value&) {
  unavailable("statisH5StayTimes");
  if (error) error(kNoRequest);
}

void FacadeServiceOperations::cloudCommandSystemOfLoadingActivitiesWithUn(
    const std::string&, const std::string&, std::function<void(const Value&)>,
    std::function<void(const Value&)> error, const Value&) {
  unavailable("activities");
  if (error) error(Value(kNoRequest));
}
