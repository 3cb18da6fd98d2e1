#pragma once
// The operations the simulated cloud answers, registered per API group and operation word
// ("userauthapi/verify"). Each group's operations live in operations/<Group>.cpp and are registered by
// registerSimOperations(); an operation reads the decoded form and answers an envelope.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tools/cloud-sim/SimForm.h"
#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimStore.h"
#include "tools/cloud-sim/appstore/SimAppStore.h"

namespace cloudsim {

struct SimContext {
  SimStore& store;
  // The instance's own address, handed out as the account's region host.
  std::string selfUrl;
  // The store's records of the application and the update the cloud offers for it.
  SimAppStore& appStore;
  // Where the program reports what it stored and prints the SMS it would send; empty inside tests.
  const std::function<void(const std::string&)>& log;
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
void registerApi5ServiceOperations(SimOperations& operations);
void registerApiCenterOperations(SimOperations& operations);
void registerRelationOperations(SimOperations& operations);
void registerDoctorOperations(SimOperations& operations);
void registerStoreOperations(SimOperations& operations);
void registerKa10mOperations(SimOperations& operations);
void registerWifiMonitorOperations(SimOperations& operations);
void registerEqualSyncOperations(SimOperations& operations);
void registerReadingOperations(SimOperations& operations);

// Shared by the groups: the signed-in account of a request (the name under `nameKey` with a valid
// "VerifyToken"), or the token code that refuses it.
struct SimCaller {
  std::optional<SimAccount> account;
  SimReply refusal;
};
SimCaller callerOf(const SimForm& form, SimContext& context, const char* nameKey = "Un");
// The code that refuses a token, none for a valid one.
std::optional<SimReply> tokenRefusal(TokenCheck check);

// An operation of the signed-in account: `answer(form, context, account)` runs only for a caller whose name
// (under `nameKey`) and token are valid; any other caller gets the token code that refuses it.
template <class Answer>
SimOperation signedInOperation(Answer answer, const char* nameKey = "Un") {
  return [answer, nameKey](const SimForm& form, SimContext& context) {
    SimCaller caller = callerOf(form, context, nameKey);
    if (!caller.account) return caller.refusal;
    return answer(form, context, *caller.account);
  };
}

// A form field's text ("" when absent), and its JSON value (null when absent or not JSON).
std::string formField(const SimForm& form, const char* key);
nlohmann::json formJson(const SimForm& form, const char* key);
// A form field read as a decimal integer (0 when it is not one), and any text read so.
std::int64_t formInteger(const SimForm& form, const char* key);
std::int64_t decimalInteger(const std::string& text);

// One page of records ordered by their "TS": those after `after`, at most `size` (at least one), the "TS"
// of the page's last record (`after` for an empty page) and how many are left after it.
struct SimPage {
  nlohmann::json data = nlohmann::json::array();
  std::int64_t ts = 0;
  std::int64_t left = 0;
};
SimPage pageAfter(std::vector<nlohmann::json> records, std::int64_t after, std::int64_t size);

}  // namespace cloudsim
