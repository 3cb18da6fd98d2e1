#pragma once
// A device as the smart-home library knows it: its identifier, model, address on the home network, the
// token that proves a phone spoke to it there, and whether it is bound to the account.

#include <optional>
#include <string>

namespace smarthome {

struct SmartHomeDevice {
  std::string did;
  std::string model;
  std::string localIP;
  std::optional<std::string> token;
  bool isBind = false;
};

// The library's error codes, handed to the delegates and answers.
enum class SmartHomeError {
  NoDevice = -1,     // no device answered, or none whose access point has the prefix
  JoinRefused = -2,  // the device could not join the network with what was typed
  NoAnswer = -3,     // the device did not answer in time
  NotBound = -4,     // the binding service refused or is missing
};

}  // namespace smarthome
