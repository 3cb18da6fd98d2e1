#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "Cloud4Function/transport/CloudHostPolicy.h"

void NXCloud4CoreClass::commandSaveTokenWithInfo(const Value& reply) {
  const Value& returned = reply["ReturnValue"];
  std::string userID = returned["ID"].stringValue();
  if (userID.empty()) return;
  bool hadRecord = CloudTokenStore::mergeTokens(userID, returned["AccessToken"].stringValue(),
                                                returned["RefreshToken"].stringValue(), returned["Expires"]);
  // After rounds of retries every loop restarts, as a refresh may have cancelled passes; a restart of the
  // account below replaces that.
  bool recovered = endTokenRecovery(userID);
  if (recovered) scheduleLoopRestart(userID);
  // Only the first token of an account restarts its work: its loops wait for a token.
  if (!hadRecord) reLaunchIfCurrentAccount(returned["ID"]);
  if (!recovered) resumeLoopsAwaitingToken(userID);
}

std::string NXCloud4CoreClass::commandGetTokenForUser(const std::string& userID) const {
  return CloudTokenStore::accessToken(userID);
}

std::string NXCloud4CoreClass::commandGetRefreshTokenForUser(const std::string& userID) const {
  return CloudTokenStore::refreshToken(userID);
}

void NXCloud4CoreClass::commandReLaunchCloudModelAfterRefreshTokenForUser(const Value& userID) {
  reLaunchIfCurrentAccount(userID);
}

bool NXCloud4CoreClass::reLaunchIfCurrentAccount(const Value& userID) {
  if (cloudDataOwnerName_.empty() || cloudDataOwnerPassword_.empty() || cloudDataOwnerID_.empty())
    return false;
  if (userID.integerValue() != Value(cloudDataOwnerID_).integerValue()) return false;
  // Copies: the switch replaces the fields it reads.
  std::string name = cloudDataOwnerName_, password = cloudDataOwnerPassword_, id = cloudDataOwnerID_;
  return setConfigureInfoWithUserName(name, password, id);
}

bool NXCloud4CoreClass::commandSaveServer(const std::string& host, const Value& dataOwner) {
  if (!isAllowedCloudHost(host)) return false;
  hostStore_.save(host, dataOwner);
  return true;
}

std::optional<std::string> NXCloud4CoreClass::commandGetServerForDataOwner(const Value& dataOwner) const {
  return hostStore_.host(dataOwner);
}

bool NXCloud4CoreClass::commandSaveStoreServer(const std::string& host) {
  if (!isAllowedCloudHost(host)) return false;
  hostStore_.saveStoreHost(host);
  return true;
}

std::optional<std::string> NXCloud4CoreClass::commandGetStoreServerForDataOwner() const {
  return hostStore_.storeHost();
}
