/*
 * Describes the Wi-Fi monitor's seven operation bodies as a constant table indexed by operation
 * number, and deviceBody returns a pointer into it after a range check. Each entry lists its form
 * fields by kind and, where present, the payload key, the payload kind and the parameter the
 * payload comes from.
 */
#include "Cloud4Function/workers/DeviceBodies.h"

#include <array>

namespace {

using V = ServiceValue;
using P = ServicePayload;

const ServiceBodyField kUn{"Un", V::Name};
const ServiceBodyField kToken{"VerifyToken", V::Token};

// A parameter field whose form key and parameter name are the same string.
ServiceBodyField parameter(std::string_view key) {
  return {key, V::Parameter, key};
}

const std::array<ServiceBody, 7> kBodies = {{
    // setDeviceConfig: the configuration value is the payload.
    {{kUn, kToken, parameter("mDeviceId"), parameter("DeviceType"), parameter("OperateFlag")},
     "UploadData",
     P::ParameterValue,
     "UploadData"},
    // getDeviceConfig
    {{kUn, kToken, parameter("mDeviceId"), parameter("DeviceType"), parameter("OperateFlag")}},
    // SetUserGroup: the device id under its lower-case key.
    {{kUn, kToken, parameter("mdeviceid"), parameter("DeviceType"), parameter("OperateFlag")}},
    // KA50_Bind
    {{kUn, kToken}, "UploadData", P::StoreArray},
    // KA50Data_DownLoad
    {{kUn, kToken, parameter("PageSize"), parameter("TS"), parameter("Position"), parameter("BPDataID")}},
    // KA50Data_Update
    {{kUn, kToken, parameter("BPDataID"), parameter("TS")}, "UploadData", P::ParameterValue, "UploadData"},
    // KA50_UnBind
    {{kUn, kToken}, "UploadData", P::StoreArray},
}};

}  // namespace

const ServiceBody* deviceBody(int deviceType) {
  // The bounds come from the array size, so 7, any higher number or a negative number gives
  // nullptr. The table has static storage, so the returned pointer never dangles.
  if (deviceType < 0 || deviceType >= static_cast<int>(kBodies.size())) return nullptr;
  return &kBodies[static_cast<std::size_t>(deviceType)];
}
