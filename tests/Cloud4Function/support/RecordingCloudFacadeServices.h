/*
 * Records the upload queue's calls to the cloud facade in four public lists. The three action-log
 * calls and the preparation are passed on to a real Cloud4GenerateLogClass through
 * ActionLogEntryPoints, so files get written as in the application. install puts a new recorder in
 * place through CloudFacadeServices::install and answers it for inspection. Registrations and
 * pushes are only recorded: registration answers true, and the push's two callbacks are never
 * called here.
 */
#pragma once
// A stand-in for the cloud facade that records what the upload queue asks of it. Its action-log entry points
// file records for real (through ActionLogEntryPoints), so tests can read the resulting files.

#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/ActionLogEntryPoints.h"
#include "Cloud4Function/services/CloudFacadeServices.h"

namespace nxtest {

class RecordingCloudFacadeServices : public CloudFacadeServices {
 public:
  struct EntryCall {
    std::string entryPoint;  // "user", "guest" or "device"
    platform::Array data;
    int dataType;
    int changeType;
    std::string owner;
  };
  struct Registration {
    int dataType;
    std::string serial;
  };
  struct Push {
    std::string un;
    std::string userID;
    platform::Value message;
    platform::Value queueNub;
  };

  // Installs a new recorder as the facade and answers it.
  static std::shared_ptr<RecordingCloudFacadeServices> install() {
    auto recorder = std::make_shared<RecordingCloudFacadeServices>();
    CloudFacadeServices::install(recorder);
    return recorder;
  }

  bool cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType, int changeType,
                                            const std::string& dataOwner) override {
    // Records before forwarding, so a call appears in entryCalls even when filing it fails; the
    // answer returned is the entry point's own.
    entryCalls.push_back({"user", data, dataType, changeType, dataOwner});
    return entryPoints_.cloudCommandAddActionLogWithUserData(data, dataType, changeType, dataOwner);
  }
  bool cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                 int changeType) override {
    // Guest and device calls have no owner, recorded as an empty string.
    entryCalls.push_back({"guest", data, dataType, changeType, ""});
    return entryPoints_.cloudCommandAddActionLogWithGuestUserData(data, dataType, changeType);
  }
  bool cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                              int changeType) override {
    entryCalls.push_back({"device", data, dataType, changeType, ""});
    return entryPoints_.cloudCommandAddActionLogWithDeviceData(data, dataType, changeType);
  }
  void prepareActionLogWithDataType(int dataType, const std::string& dataOwner) override {
    preparations.push_back({dataType, dataOwner});
    // Goes to the same generateLogClass_ object the entry points were built from, not to a
    // separate one.
    generateLogClass_.prepareActionLogWithDataType(dataType, dataOwner);
  }
  bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) override {
    registrations.push_back({dataType, serialNub});
    return true;
  }
  void cloudCommandXiaomiPushWithUn(const std::string& un, const std::string& userID,
                                    const platform::Value& msgDic, std::function<void(bool)>,
                                    std::function<void(const std::string&)>,
                                    const platform::Value& queueNub) override {
    pushes.push_back({un, userID, msgDic, queueNub});
  }

  std::vector<EntryCall> entryCalls;
  std::vector<std::pair<int, std::string>> preparations;  // data type, owner
  std::vector<Registration> registrations;
  std::vector<Push> pushes;

 private:
  Cloud4GenerateLogClass generateLogClass_;
  // Built from generateLogClass_, which is declared first and so constructed before it.
  ActionLogEntryPoints entryPoints_{generateLogClass_};
};

}  // namespace nxtest
