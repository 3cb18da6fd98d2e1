#pragma once
// The accessory hardware of this machine: there is none, so accessories are simulated. A simulated accessory
// connects with its identity and its end of the sessions (tools/ write them); each session the phone opens
// reaches it through a channel of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessory/Accessory.h"
#include "platform/accessory/AccessoryEndpoint.h"
#include "platform/accessory/SessionChannel.h"

namespace accessory {

class SimulatedAccessories {
 public:
  static SimulatedAccessories& shared();

  // The accessory arrives with a new connection ID; the manager lists and announces it. `window` is how many
  // written bytes the accessory holds before the phone must wait.
  std::shared_ptr<Accessory> connect(AccessoryInfo info, std::shared_ptr<AccessoryEndpoint> endpoint,
                                     std::size_t window = SessionChannel::kDefaultWindow);
  // The accessory goes: its sessions' channels close, then the manager announces it.
  void disconnect(int connectionID);

  // For a session: a channel to the accessory on that protocol, or null when it is gone or refuses.
  std::shared_ptr<SessionChannel> openChannel(const Accessory& accessory, const std::string& protocolString);

 private:
  struct Attached {
    std::shared_ptr<AccessoryEndpoint> endpoint;
    std::size_t window = SessionChannel::kDefaultWindow;
    std::vector<std::weak_ptr<SessionChannel>> channels;
  };

  std::map<int, Attached> attached_;
  int nextConnectionID_ = 1;
};

}  // namespace accessory
