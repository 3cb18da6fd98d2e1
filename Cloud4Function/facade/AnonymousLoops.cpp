// The loops of the no-account data types (scales and oximeters that report without an account), the same
// for downloads and uploads: a round over the serials registered for the type, one serial after another.

#include <algorithm>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"

NXCloud4CoreClass::AnonymousChannel NXCloud4CoreClass::anonymousDownloads() {
  return {downloadRunLoopArray,
          downloadAnomityRunLoopDic,
          &NXCloud4CoreClass::commandDownloadDataWithType,
          &NXCloud4CoreClass::scheduleDownloadCycle,
          static_cast<double>(getRupTimerinterval()),
          static_cast<double>(cloudDownloadTimerInterval_)};
}

NXCloud4CoreClass::AnonymousChannel NXCloud4CoreClass::anonymousUploads() {
  return {uploadRunLoopArray,
          uploadAnomityRunLoopDic,
          &NXCloud4CoreClass::commandUploadDataWithType,
          &NXCloud4CoreClass::scheduleUploadPass,
          static_cast<double>(cloudUploadTimerInterval_),
          static_cast<double>(cloudUploadTimerInterval_)};
}

bool NXCloud4CoreClass::startAnonymousLoop(const AnonymousChannel& channel, int dataType,
                                           const std::string& dataOwner) {
  if (dataOwner.empty() || LoopChains::isListed(channel.runList, dataType)) return false;
  channel.runList.push_back(dataType);
  if (dataOwner == kAnomityOwnerID) {
    const platform::Array& serials = channel.serials[std::to_string(dataType)].array();
    if (serials.empty()) return false;
    return (this->*channel.send)(dataType, serials.front().stringValue(), "", "");
  }
  if (isPlaceholderSerial(dataOwner)) return false;
  return cloudCommandAddAnomityDataType(dataType, dataOwner);
}

void NXCloud4CoreClass::anonymousPass(const AnonymousChannel& channel, const Value& info) {
  int dataType = info["DataType"].intValue();
  std::string owner = info["DataOwnerID"].stringValue();
  if (owner.empty()) return;
  if (owner == kAnomityOwnerID) {
    startAnonymousLoop(channel, dataType, kAnomityOwnerID);
    return;
  }
  if (info["NeedContinue"].intValue() != LoopChains::kOwnerDone) {
    if (!(this->*channel.send)(dataType, owner, "", "")) (this->*channel.schedule)(info, channel.retryDelay);
    return;
  }
  // That serial is done: the next one, or after the last a new round over all of them.
  const platform::Array& serials = channel.serials[std::to_string(dataType)].array();
  auto at = std::find(serials.begin(), serials.end(), Value(owner));
  if (at == serials.end()) return;
  if (std::next(at) == serials.end()) {
    (this->*channel.schedule)(LoopChains::loopInfo(dataType, kAnomityOwnerID), channel.roundDelay);
    return;
  }
  std::string next = std::next(at)->stringValue();
  if (!(this->*channel.send)(dataType, next, "", ""))
    (this->*channel.schedule)(LoopChains::loopInfo(dataType, next), channel.retryDelay);
}
