#include "tools/cloud-sim/SimOperations.h"

#include <algorithm>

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
  registerApi5ServiceOperations(operations);
  registerApiCenterOperations(operations);
  registerRelationOperations(operations);
  registerDoctorOperations(operations);
  registerStoreOperations(operations);
  registerKa10mOperations(operations);
  registerWifiMonitorOperations(operations);
  registerEqualSyncOperations(operations);
  registerReadingOperations(operations);
}

std::string formField(const SimForm& form, const char* key) {
  auto found = form.find(key);
  return found == form.end() ? "" : found->second;
}

nlohmann::json formJson(const SimForm& form, const char* key) {
  auto found = form.find(key);
  if (found == form.end()) return nullptr;
  nlohmann::json value = nlohmann::json::parse(found->second, nullptr, false);
  return value.is_discarded() ? nlohmann::json(nullptr) : value;
}

std::int64_t formInteger(const SimForm& form, const char* key) {
  return decimalInteger(formField(form, key));
}

std::int64_t decimalInteger(const std::string& text) {
  if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return 0;
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

SimPage pageAfter(std::vector<nlohmann::json> records, std::int64_t after, std::int64_t size) {
  std::erase_if(records, [after](const nlohmann::json& record) { return record.value("TS", 0LL) <= after; });
  std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return a.value("TS", 0LL) < b.value("TS", 0LL);
  });
  SimPage page;
  page.ts = after;
  std::size_t taken = std::min(records.size(), static_cast<std::size_t>(std::max<std::int64_t>(size, 1)));
  for (std::size_t i = 0; i < taken; ++i) {
    page.data.push_back(records[i]);
    page.ts = records[i].value("TS", 0LL);
  }
  page.left = static_cast<std::int64_t>(records.size() - taken);
  return page;
}

SimCaller callerOf(const SimForm& form, SimContext& context, const char* nameKey) {
  auto name = form.find(nameKey);
  auto token = form.find("VerifyToken");
  std::optional<SimAccount> account = name == form.end() ? std::nullopt : context.store.account(name->second);
  if (!account || token == form.end()) return {std::nullopt, SimReply::failure(SimCode::kTokenRefused)};
  std::optional<SimReply> refusal = tokenRefusal(context.store.checkToken(account->id, token->second));
  if (refusal) return {std::nullopt, *refusal};
  return {account, {}};
}

std::optional<SimReply> tokenRefusal(TokenCheck check) {
  switch (check) {
    case TokenCheck::Valid:
      return std::nullopt;
    case TokenCheck::Expired:
      return SimReply::failure(SimCode::kTokenExpired);
    case TokenCheck::Refused:
      break;
  }
  return SimReply::failure(SimCode::kTokenRefused);
}

}  // namespace cloudsim
