/*
 * Builds and configures the one shared facade. getCloudCoreClassInstance creates it on first use
 * inside a process-wide holder. The constructor fills fixed-size worker pools and seeds both
 * anonymous registration tables from user defaults, and each numeric setter accepts a value only
 * inside its fixed range. The pool getters reconfigure the pooled worker for a type in place from
 * the port's configuration and website and point its delegate back at the facade by weak pointer.
 * So callers asking for one type get the same worker object, with its earlier settings replaced.
 */
#include "Cloud4Function/facade/NXCloud4CoreClass.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "Cloud4Function/workers/Cloud4DownloadDataClass.h"
#include "Cloud4Function/workers/Cloud4EqualSyncDataClass.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "Cloud4Function/workers/Cloud4UploadDataClass.h"
#include "Cloud4Function/workers/Cloud4UserManagerClass.h"
#include "Cloud4Function/workers/DVXBPDeviceCloudSyncClass.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The holder is created on the first call and lives for the process; get hands back the stored
// pointer by reference, so assigning to it sets the shared instance.
std::shared_ptr<NXCloud4CoreClass>& instance() {
  static platform::ProcessValue<std::shared_ptr<NXCloud4CoreClass>> facade;
  return facade.get();
}

// Bounds are inclusive: setUploadNubMax(999) is stored, while 1000 answers false and leaves the
// field as it was.
bool setWithin(int& field, int value, int lowest, int highest) {
  if (value < lowest || value > highest) return false;
  field = value;
  return true;
}

std::string errorDataKey(const platform::Value& dataType) {
  return "ErrorDataNum" + dataType.description();
}

// Builds size default-made workers; slot i serves type i, which is why the getters check the type
// against the pool size before indexing.
template <class Worker>
std::vector<std::shared_ptr<Worker>> pool(int size) {
  std::vector<std::shared_ptr<Worker>> workers;
  for (int i = 0; i < size; ++i) workers.push_back(std::make_shared<Worker>());
  return workers;
}

}  // namespace

// Creates the facade on the first call and returns that same object afterwards. It is held by
// shared_ptr because workers and delayed passes reach it through weak_from_this.
std::shared_ptr<NXCloud4CoreClass> NXCloud4CoreClass::getCloudCoreClassInstance() {
  std::shared_ptr<NXCloud4CoreClass>& facade = instance();
  if (!facade) facade = std::make_shared<NXCloud4CoreClass>(Key{});
  return facade;
}

NXCloud4CoreClass::NXCloud4CoreClass(Key)
    : equalKeyArray(CloudOperationTable::equalKeyArray()),
      userManagerClassArray_(pool<Cloud4UserManagerClass>(kUserPoolSize)),
      syncClassArray_(pool<Cloud4SyncClass>(kSyncPoolSize)),
      deviceSyncClassArray_(pool<DVXBPDeviceCloudSyncClass>(kDevicePoolSize)),
      equalSyncClassArray_(pool<Cloud4EqualSyncDataClass>(kEqualSyncPoolSize)),
      downloadDataClassArray_(pool<Cloud4DownloadDataClass>(kCloudDataTypeCount)),
      uploadDataClassArray_(pool<Cloud4UploadDataClass>(kCloudDataTypeCount)) {
  // One stored dictionary is copied into both tables. A missing value, or one that is not a
  // dictionary, leaves both tables empty.
  platform::Value registrations = platform::UserDefaults::standard().object("AnomityFlag");
  if (!registrations.isDictionary()) registrations = platform::Value::makeDictionary();
  downloadAnomityRunLoopDic = registrations;
  uploadAnomityRunLoopDic = registrations;
}

// Cancels every delayed call aimed at this object, so none of them fires after destruction.
NXCloud4CoreClass::~NXCloud4CoreClass() {
  platform::RunLoop::main().cancelPerforms(this);
}

bool NXCloud4CoreClass::setConfigureInfoWithApp(int app) {
  // Apps 1 to 6 pick a code, and apps 2 and 6 give the same code. Any other value keeps the
  // earlier name, so the call still answers true if a name was set before.
  static const char* const kAppCodes[] = {"VT", "BP", "HS", "BG", "PO", "BP"};
  if (app >= 1 && app <= 6) cloudAppName_ = kAppCodes[app - 1];
  return !cloudAppName_.empty();
}

bool NXCloud4CoreClass::setConfigureInfoWithServerType(int serverType) {
  // Type 6 is ignored and any other value is stored; the answer is true either way.
  if (serverType != 6) cloudServerType_ = serverType;
  return true;
}

bool NXCloud4CoreClass::setConfigureInfoWithDownloadMode(int mode) {
  return setWithin(downloadMode_, mode, 1, 2);
}

bool NXCloud4CoreClass::startRunCloudModel() const {
  return !cloudDataOwnerName_.empty() && !cloudDataOwnerPassword_.empty() && !cloudDataOwnerID_.empty() &&
         !cloudAppName_.empty();
}

// Stricter than startRunCloudModel: it also needs userMode_ to be 2 and a stored token for the
// owner id. The download paths check it before every request.
bool NXCloud4CoreClass::configureInfoIsComplete() const {
  return !cloudDataOwnerName_.empty() && !cloudDataOwnerID_.empty() && !cloudAppName_.empty() &&
         !cloudDataOwnerPassword_.empty() && userMode_ == 2 &&
         !commandGetTokenForUser(cloudDataOwnerID_).empty();
}

bool NXCloud4CoreClass::cloudCommandNetWorkIsExistence() const {
  return Cloud4CommonToolClass::getNetWorkIsExistence();
}

bool NXCloud4CoreClass::setUploadNubMax(int value) {
  return setWithin(cloudUploadNubMax_, value, 1, 999);
}
bool NXCloud4CoreClass::setDownloadNubMax(int value) {
  return setWithin(cloudDownloadNubMax_, value, 1, 999);
}
bool NXCloud4CoreClass::setUploadTimerinterval(int value) {
  return setWithin(cloudUploadTimerInterval_, value, 1, 99);
}
bool NXCloud4CoreClass::setDownloadTimerinterval(int value) {
  return setWithin(cloudDownloadTimerInterval_, value, 1, 1199);
}
bool NXCloud4CoreClass::setSyncTimerinterval(int value) {
  return setWithin(cloudSyncTimerInterval_, value, 1, 99);
}

// A null number leaves the stored value alone; otherwise the value is written and synchronised at
// once.
void NXCloud4CoreClass::setErrorDataUploadNubMax(const Value& number, const Value& dataType) {
  if (number.isNull()) return;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set(errorDataKey(dataType), number);
  defaults.synchronize();
}

platform::Value NXCloud4CoreClass::getErrorDataUploadNubWithType(const Value& dataType) const {
  Value stored = platform::UserDefaults::standard().object(errorDataKey(dataType));
  // A stored number below 1 comes back as an empty Value rather than as that number.
  return stored.integerValue() >= 1 ? stored : Value();
}

bool NXCloud4CoreClass::cloudCommandIsAnomityDataWithDataType(int dataType) {
  return CloudOperationTable::isAnomityDataType(dataType);
}

bool NXCloud4CoreClass::cloudCommandIsGuestDataWithDataType(int dataType) {
  return CloudOperationTable::isGuestDataType(dataType);
}

// Answers nullptr for a type outside the pool or a type with no configuration. requestNumber is
// reset to 0 on every fetch, so a number left over from an earlier caller never routes the next
// answer.
std::shared_ptr<Cloud4UserManagerClass> NXCloud4CoreClass::getUserManagerInstanceForUserType(
    int userType, const Value& queueNub, const Value& dataOwner) {
  if (userType < 0 || userType >= kUserPoolSize) return nullptr;
  auto port = static_cast<int>(CloudPortType::Account);
  std::optional<std::string> configure = getConfigureInfoForPortType(port, userType);
  if (!configure) return nullptr;
  std::shared_ptr<Cloud4UserManagerClass>& worker =
      userManagerClassArray_[static_cast<std::size_t>(userType)];
  worker->configureStr = *configure;
  worker->webSite = getWebsiteForPortType(port, userType, dataOwner).value_or("");
  worker->queueNumber = queueNub.integerValue();
  worker->cloudUserManagerDelegate = weak_from_this();
  worker->requestNumber = 0;  // a caller that routes the answer by its own number sets it
  return worker;
}

std::shared_ptr<Cloud4SyncClass> NXCloud4CoreClass::getSyncInstanceForSyncType(int syncType,
                                                                               const Value& queueNub,
                                                                               const Value& dataOwner) {
  if (syncType < 0 || syncType >= kSyncPoolSize) return nullptr;
  auto port = static_cast<int>(CloudPortType::Service);
  std::optional<std::string> configure = getConfigureInfoForPortType(port, syncType);
  if (!configure) return nullptr;
  std::shared_ptr<Cloud4SyncClass>& worker = syncClassArray_[static_cast<std::size_t>(syncType)];
  worker->configureStr = *configure;
  worker->webSite = getWebsiteForPortType(port, syncType, dataOwner).value_or("");
  worker->queueNumber = queueNub.integerValue();
  worker->cloudSyncDelegate = weak_from_this();
  worker->hostOwner = dataOwner;
  worker->downloadNubMax = cloudDownloadNubMax_;
  worker->appName = cloudAppName_;
  // The download limit, app name and liveFrom are copied when the worker is fetched, so later
  // facade changes reach a worker only when it is fetched again.
  worker->liveFrom = firstLiveAccountRequest_;
  return worker;
}
