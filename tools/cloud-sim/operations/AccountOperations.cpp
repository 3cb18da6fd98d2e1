// The account operations of the "userauthapi" group: registration, sign-in (with a password digest or, for
// another service's identity, the password itself), the user-exists check, the profile record, passwords and
// SMS codes.

#include <openssl/rand.h>

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "userauthapi";

// The reply of a sign-in: the account, its new tokens and the host that serves it.
SimReply signedIn(const SimAccount& account, SimContext& context) {
  SimTokens tokens = context.store.issueTokens(account.id);
  return SimReply::success({{"ID", account.id},
                            {"AccessToken", tokens.access},
                            {"RefreshToken", tokens.refresh},
                            {"Expires", tokens.expires},
                            {"RegionHost", context.selfUrl}});
}

nlohmann::json uploadedRecord(const SimForm& form) {
  nlohmann::json record = formJson(form, "UploadData");
  return record.is_object() ? record : nlohmann::json::object();
}

// The profile record as the cloud hands it out.
nlohmann::json profileRecord(const SimAccount& account) {
  nlohmann::json record = account.profile;
  record["ID"] = account.id;
  record["NuvexaID"] = account.name;
  if (!record.contains("Name")) record["Name"] = account.name;
  if (!record.contains("Birthday")) record["Birthday"] = kNoBirthday;
  return record;
}

SimReply registerAccount(const SimForm& form, SimContext& context, const nlohmann::json& profile) {
  std::string name = formField(form, "Un");
  if (name.empty()) return SimReply::failure(SimCode::kNoSuchAccount);
  std::optional<SimAccount> made = context.store.createAccount(name, formField(form, "Pw"), profile);
  if (!made) return SimReply::failure(SimCode::kAccountExists);
  return signedIn(*made, context);
}

SimReply verify(const SimForm& form, SimContext& context) {
  std::optional<SimAccount> account = context.store.account(formField(form, "Un"));
  if (!account) return SimReply::failure(SimCode::kNoSuchAccount);
  if (account->password != formField(form, "Pw"))
    return SimReply::failure(SimCode::kPasswordRefused, {{"ID", account->id}});
  return signedIn(*account, context);
}

SimReply userExists(const SimForm& form, SimContext& context) {
  return SimReply::success(context.store.account(formField(form, "Un")) ? 1 : 0);
}

SimReply userUpload(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  nlohmann::json record = uploadedRecord(form);
  if (record.contains("ID") && record["ID"] != caller.account->id)
    return SimReply::failure(SimCode::kPasswordRefused, {{"ID", caller.account->id}});
  record.erase("ID");
  context.store.mergeProfile(caller.account->id, record);
  return SimReply::success({{"ID", caller.account->id}});
}

SimReply userDownload(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  return SimReply::success(profileRecord(*caller.account));
}

// Another service's identity signs in with the password that service gave; its account is made on first use.
SimReply registerThird(const SimForm& form, SimContext& context) {
  std::string name = formField(form, "Un"), password = formField(form, "Pw");
  std::optional<SimAccount> account = context.store.account(name);
  if (!account) account = context.store.createAccount(name, password);
  if (!account) return SimReply::failure(SimCode::kNameTaken);
  if (account->password != password)
    return SimReply::failure(SimCode::kPasswordRefused, {{"ID", account->id}});
  return signedIn(*account, context);
}

SimReply changePassword(const SimForm& form, SimContext& context) {
  std::optional<SimAccount> account = context.store.account(formField(form, "Un"));
  if (!account) return SimReply::failure(SimCode::kNoSuchAccount);
  if (account->password != formField(form, "Pw0"))
    return SimReply::failure(SimCode::kPasswordRefused, {{"ID", account->id}});
  context.store.setPassword(account->id, formField(form, "Pw"));
  return SimReply::success({{"ID", account->id}});
}

// The password goes to the account's number by SMS. Only its digest is kept here, so the text cannot hold it.
SimReply findPassword(const SimForm& form, SimContext& context) {
  std::optional<SimAccount> account = context.store.account(formField(form, "Un"));
  if (!account) return SimReply::failure(SimCode::kNoSuchAccount);
  if (context.log)
    context.log("password SMS for " + account->name + ": the password of account " +
                std::to_string(account->id) + " (kept here only as its digest, so not written out)");
  return SimReply::success({{"ID", account->id}});
}

// Eleven digits beginning with "1", as the cloud takes a mainland mobile number.
bool isMobileNumber(const std::string& text) {
  return text.size() == 11 && text[0] == '1' && text.find_first_not_of("0123456789") == std::string::npos;
}

SimReply getVerifyCode(const SimForm& form, SimContext& context) {
  if (!isMobileNumber(formField(form, "PhoneNumber"))) return SimReply::failure(SimCode::kBadPhoneNumber);
  std::uint32_t random = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&random), sizeof random);
  std::string code = std::to_string(random % 1000000);
  code.insert(0, 6 - code.size(), '0');
  std::string phone = formField(form, "PhoneNumber");
  context.store.saveVerifyCode(phone, code);
  if (context.log) context.log("SMS code for " + phone + ": " + code);
  return SimReply::success();
}

bool codeMatches(const SimForm& form, SimContext& context) {
  std::optional<std::string> code = context.store.verifyCode(formField(form, "PhoneNumber"));
  return code && *code == formField(form, "VerifyCode");
}

SimReply verifyCode(const SimForm& form, SimContext& context) {
  return codeMatches(form, context) ? SimReply::success() : SimReply::failure(SimCode::kBadVerifyCode);
}

// A right code signs the phone's account in, making it on first use.
SimReply fastVerify(const SimForm& form, SimContext& context) {
  if (!codeMatches(form, context)) return SimReply::failure(SimCode::kBadVerifyCode);
  std::string phone = formField(form, "PhoneNumber");
  std::optional<SimAccount> account = context.store.account(phone);
  if (!account) account = context.store.createAccount(phone, "");
  if (!account) return SimReply::failure(SimCode::kNameTaken);
  return signedIn(*account, context);
}

}  // namespace

void registerAccountOperations(SimOperations& operations) {
  operations.add(kGroup, "register", [](const SimForm& form, SimContext& context) {
    return registerAccount(form, context, nlohmann::json::object());
  });
  operations.add(kGroup, "register_with_detail", [](const SimForm& form, SimContext& context) {
    nlohmann::json record = uploadedRecord(form);
    record.erase("ID");
    return registerAccount(form, context, record);
  });
  operations.add(kGroup, "verify", verify);
  operations.add(kGroup, "userexist", userExists);
  operations.add(kGroup, "user_upload", userUpload);
  operations.add(kGroup, "user_download", userDownload);
  operations.add(kGroup, "register_third", registerThird);
  operations.add(kGroup, "changepwd", changePassword);
  operations.add(kGroup, "findpwd", findPassword);
  operations.add(kGroup, "getverifycode", getVerifyCode);
  operations.add(kGroup, "verifycode", verifyCode);
  operations.add(kGroup, "fast_verify", fastVerify);
}

}  // namespace cloudsim
