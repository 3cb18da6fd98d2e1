// The token refresh of the "api5" group: a refresh token of the named account buys a new pair; the old pair
// is ended.

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

SimReply refresh(const SimForm& form, SimContext& context) {
  auto name = form.find("Un");
  auto refreshToken = form.find("TokenRefresh");
  if (name == form.end() || refreshToken == form.end()) return SimReply::failure(SimCode::kRefreshRefused);
  std::optional<SimAccount> account = context.store.account(name->second);
  if (!account) return SimReply::failure(SimCode::kRefreshRefused);
  std::optional<SimTokens> tokens = context.store.refreshTokens(account->id, refreshToken->second);
  if (!tokens) return SimReply::failure(SimCode::kRefreshRefused);
  return SimReply::success({{"ID", account->id},
                            {"AccessToken", tokens->access},
                            {"RefreshToken", tokens->refresh},
                            {"Expires", tokens->expires}});
}

}  // namespace

void registerTokenOperations(SimOperations& operations) {
  operations.add("api5", "token_refresh", refresh);
}

}  // namespace cloudsim
