/*
 * One object serves both interfaces. installShellServices makes a single instance and installs it
 * into both the store's and the shell's service slots, so the two callers share one forwarder. The
 * activities lookup is the shell's operation; every method overrides a base operation and is
 * forwarded to the facade.
 */
#pragma once
// The cloud facade's service operations behind the services the store and the shell call them through.

#include "app/services/ShellServiceOperations.h"
#include "store/services/StoreServiceOperations.h"

// Deriving from both bases lets one shared_ptr fill both slots; the class carries no fields of its
// own.
class FacadeServiceOperations : public StoreServiceOperations, public ShellServiceOperations {
 public:
  using Value = platform::Value;

  // The error handler takes a Value here and is adapted to the facade's text code before
  // forwarding.
  void cloudCommandDownloadManyFilesInfoWithUserName(const std::string& userName, const std::string& userID,
                                                     const Value& downloadFilesInfoDic,
                                                     ResultHandler requestResult, ErrorHandler error,
                                                     const Value& queueNub) override;
  void cloudCommandDownloadFileInfoUserName(const std::string& userName, const std::string& userID,
                                            const Value& downloadFileInfoDic, ResultHandler requestResult,
                                            ErrorHandler error, const Value& queueNub) override;
  void cloudCommandPushRecordClearedUserName(const std::string& userName, const std::string& userID,
                                             const Value& info, ResultHandler requestResult,
                                             ErrorHandler error, const Value& queueNub) override;
  void cloudCommandUserDeviceInformationUploadedWithUserName(const std::string& userName,
                                                             const std::string& userID,
                                                             const Value& deviceInfo,
                                                             ResultHandler requestResult, ErrorHandler error,
                                                             const Value& queueNub) override;
  // This is the one operation whose error handler already takes text and whose success handler
  // gets a bool.
  void cloudCOmmandPageRemainTimeWithUserName(const std::string& userName, const std::string& userID,
                                              const Value& pageDic,
                                              std::function<void(bool)> xiaomiPushSuccess,
                                              std::function<void(const std::string&)> error,
                                              const Value& queueNub) override;
  // The shell calls this for the splash's festival activities.
  void cloudCommandSystemOfLoadingActivitiesWithUn(const std::string& un, const std::string& userID,
                                                   std::function<void(const Value&)> activitiesResult,
                                                   std::function<void(const Value&)> error,
                                                   const Value& queueNub) override;
};
