#pragma once
// The operations the simulated cloud answers, registered per API group and operation word
// ("userauthapi/verify"). Each group's operations live in operations/<Group>.cpp and are registered by
// registerSimOperations(); an operation reads the decoded form and answers an envelope.

#include <functional>
#include <map>
#include <string>

#include "tools/cloud-sim/SimForm.h"
#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimStore.h"

namespace cloudsim {

struct SimContext {
  SimStore& store;
  // The instance's own address, handed out as the account's region host.
  std::string selfUrl;
};

using SimOperation = std::function<SimReply(const SimForm& form, SimContext& context)>;

class SimOperations {
 public:
  void add(const std::string& group, const std::string& word, SimOperation operation);
  // nullptr for an operation the simulator does not know.
  const SimOperation* find(const std::string& group, const std::string& word) const;

 private:
  std::map<std::string, SimOperation> operations_;
};

// Every group's operations.
void registerSimOperations(SimOperations& operations);

// The groups, one file each.
void registerAccountOperations(SimOperations& operations);
void registerTokenOperations(SimOperations& operations);

// Shared by the groups: the signed-in account of a request ("Un" with a valid "VerifyToken"), or the
// token code that refuses it.
struct SimCaller {
  std::optional<SimAccount> account;
  SimReply refusal;
};
SimCaller callerOf(const SimForm& form, SimContext& context);

}  // namespace cloudsim
