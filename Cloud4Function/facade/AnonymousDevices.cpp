#include <algorithm>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The no-account humidity-and-temperature records are only ever downloaded.
constexpr int kHumidityTemperature = 29;

}  // namespace

bool NXCloud4CoreClass::isPlaceholderSerial(const std::string& serial) {
  return serial.size() == 12 && std::all_of(serial.begin(), serial.end(), [](char c) { return c == '0'; });
}

bool NXCloud4CoreClass::cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) {
  if (serialNub.empty() || isPlaceholderSerial(serialNub)) return false;
  std::string key = std::to_string(dataType);
  platform::Array serials = downloadAnomityRunLoopDic[key].array();
  bool firstOfType = serials.empty();
  if (std::find(serials.begin(), serials.end(), Value(serialNub)) == serials.end())
    serials.push_back(serialNub);
  downloadAnomityRunLoopDic.set(key, serials);
  uploadAnomityRunLoopDic.set(key, serials);
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set("AnomityFlag", downloadAnomityRunLoopDic);
  defaults.synchronize();
  // The first monitor of a type starts the type's loops; later ones join the pass over the serials.
  if (firstOfType) {
    if (dataType != kHumidityTemperature) commandUploadDataWithType(dataType, serialNub, "", "");
    commandDownloadDataWithType(dataType, serialNub, "", "");
  }
  return true;
}
