#pragma once
// The accessory's end of its sessions, as a simulated accessory implements it.

#include <memory>
#include <string>

#include "platform/accessory/SessionChannel.h"

namespace accessory {

class AccessoryEndpoint {
 public:
  virtual ~AccessoryEndpoint() = default;
  // The phone opens a session on one of the accessory's protocol strings; false refuses it. The channel
  // carries the session's bytes until either side closes it.
  virtual bool sessionOpened(const std::string& protocolString, std::shared_ptr<SessionChannel> channel) = 0;
};

}  // namespace accessory
