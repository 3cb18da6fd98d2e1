#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {

void SimOperations::add(const std::string& group, const std::string& word, SimOperation operation) {
  operations_[group + "/" + word] = std::move(operation);
}

const SimOperation* SimOperations::find(const std::string& group, const std::string& word) const {
  auto found = operations_.find(group + "/" + word);
  return found == operations_.end() ? nullptr : &found->second;
}

void registerSimOperations(SimOperations& operations) {
  registerAccountOperations(operations);
  registerTokenOperations(operations);
}

SimCaller callerOf(const SimForm& form, SimContext& context) {
  auto name = form.find("Un");
  auto token = form.find("VerifyToken");
  std::optional<SimAccount> account = name == form.end() ? std::nullopt : context.store.account(name->second);
  if (!account || token == form.end()) return {std::nullopt, SimReply::failure(SimCode::kTokenRefused)};
  switch (context.store.checkToken(account->id, token->second)) {
    case TokenCheck::Valid:
      return {account, {}};
    case TokenCheck::Expired:
      return {std::nullopt, SimReply::failure(SimCode::kTokenExpired)};
    case TokenCheck::Refused:
      break;
  }
  return {std::nullopt, SimReply::failure(SimCode::kTokenRefused)};
}

}  // namespace cloudsim
