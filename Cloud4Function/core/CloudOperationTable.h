#pragma once
// The cloud's code spaces: which channel a request takes (CloudPortType), which kind of record a data channel
// moves (CloudDataType), and per channel and index the operation word that ends the request path and the
// 32-character service code that the configure string carries. The words are the cloud's own names; the
// service codes belong to the application's cloud registration and are read from the configuration
// ("cloud.serviceCodes.<channel>").

#include <string>
#include <vector>

enum class CloudPortType : int {
  Download = 0,
  Upload = 1,
  Account = 2,
  Service = 3,
  EqualSync = 4,
  Device = 5,
};

// 0 to 75; selects the operation path, the service code, the action-log file and the record builder.
using CloudDataType = int;

inline constexpr CloudDataType kCloudDataTypeBloodPressure = 0;
inline constexpr CloudDataType kCloudDataTypeAnonymousBloodPressure = 1;
inline constexpr CloudDataType kCloudDataTypeGuestBloodPressure = 23;
inline constexpr CloudDataType kCloudDataTypeFamilyBloodPressure = 75;
inline constexpr int kCloudDataTypeCount = 76;

class CloudOperationTable {
 public:
  // Entries of the channel's word table (download has 75, one fewer than its code table).
  static int wordCount(int portType);
  // Entries of the channel's code table, which is also the size of the channel's worker pool.
  static int serviceCodeCount(int portType);

  // The operation word; "" for an index at or beyond the table's size, a port type outside 0..5, or a slot
  // without an operation.
  static std::string word(int portType, int index);
  // The service code; "" wherever `word` is "" and wherever the configuration holds no usable code.
  static std::string serviceCode(int portType, int index);

  // The field that identifies an owner's rows, per equal-sync type: "BottleId", "mDeviceId", "BottleId".
  static const std::vector<std::string>& equalKeyArray();

  // The no-account data types 1, 3, 5, 17, 29, 35 and the guest data types 23, 24, 25.
  static bool isAnomityDataType(int dataType);
  static bool isGuestDataType(int dataType);
};
