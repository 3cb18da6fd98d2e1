#include <algorithm>
#include <cctype>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/UserDefaults.h"

namespace {

bool isAllZeroSerial(const std::string& serial) {
  return serial.size() == 12 && std::all_of(serial.begin(), serial.end(), [](char c) { return c == '0'; });
}

}  // namespace

bool NXCloud4CoreClass::cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) {
  if (serialNub.empty() || isAllZeroSerial(serialNub)) return false;
  std::string key = std::to_string(dataType);
  platform::Array serials = downloadAnomityRunLoopDic[key].array();
  if (std::find(serials.begin(), serials.end(), Value(serialNub)) == serials.end())
    serials.push_back(serialNub);
  downloadAnomityRunLoopDic.set(key, serials);
  uploadAnomityRunLoopDic.set(key, serials);
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set("AnomityFlag", downloadAnomityRunLoopDic);
  defaults.synchronize();
  return true;
}
