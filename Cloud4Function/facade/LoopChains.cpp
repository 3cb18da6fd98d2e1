/*
 * Each data type's chain is kept in a map as a pass number, a holder and a detail. One counter,
 * lastPass_, is shared by all types, so every handTo gives a number that no earlier holder of any
 * type had. A second list records from which pass number each sign-in or sign-out applies.
 */
#include "Cloud4Function/facade/LoopChains.h"

#include <algorithm>

namespace {

// A type with no chain gets this lasting empty value, so detail can always return a reference.
const platform::Value kNothing;

}  // namespace

LoopChains::PassNumber LoopChains::handTo(int type, Holder holder, platform::Value detail) {
  Chain& chain = chains_[type];
  // Pre-increment makes the first number 1. If lastPass_ is 7, the new holder gets 8 and any
  // holder still keeping 7 is stale.
  chain.pass = ++lastPass_;
  chain.holder = holder;
  chain.detail = std::move(detail);
  return chain.pass;
}

bool LoopChains::isLive(int type, PassNumber pass) const {
  auto found = chains_.find(type);
  return found != chains_.end() && found->second.holder != Holder::None && found->second.pass == pass;
}

void LoopChains::rest(int type, PassNumber pass) {
  // A stale number changes nothing; for example, a reply for pass 7 after a restart handed out
  // pass 8 leaves pass 8 carrying the loop.
  if (!isLive(type, pass)) return;
  Chain& chain = chains_[type];
  chain.holder = Holder::None;
  chain.detail = {};
}

LoopChains::Holder LoopChains::holder(int type) const {
  auto found = chains_.find(type);
  return found == chains_.end() ? Holder::None : found->second.holder;
}

const platform::Value& LoopChains::detail(int type) const {
  auto found = chains_.find(type);
  return found == chains_.end() ? kNothing : found->second.detail;
}

void LoopChains::passesCancelled() {
  for (auto& [type, chain] : chains_) {
    if (chain.holder != Holder::Pass) continue;
    chain.holder = Holder::None;
    chain.detail = {};
  }
}

void LoopChains::accountSignedOut() {
  // Every number handed out from now on is at least this one, so fromBeforeSignOut is true only
  // for lower numbers. The empty account marks the time with nobody signed in.
  firstPassSinceSignOut_ = lastPass_ + 1;
  accountsFrom_.emplace_back(firstPassSinceSignOut_, std::string());
}

void LoopChains::accountSignedIn(const std::string& account) {
  accountsFrom_.emplace_back(lastPass_ + 1, account);
}

// Searches newest first for the last entry that began at or before the pass. With entries (1,"A"),
// (10,""), (15,"B"), pass 12 gives "" and pass 3 gives "A". Pass 0 matches no entry and gives an
// empty string.
std::string LoopChains::accountOf(PassNumber pass) const {
  for (auto era = accountsFrom_.rbegin(); era != accountsFrom_.rend(); ++era)
    if (era->first <= pass) return era->second;
  return {};
}

std::vector<int> LoopChains::waitingForToken(const std::string& owner) const {
  std::vector<int> types;
  for (const auto& [type, chain] : chains_)
    if (chain.holder == Holder::TokenWait && chain.detail.stringValue() == owner) types.push_back(type);
  return types;
}

bool LoopChains::isListed(const std::vector<int>& runList, int type) {
  return std::find(runList.begin(), runList.end(), type) != runList.end();
}

platform::Value LoopChains::loopInfo(int type) {
  return platform::Value::makeDictionary({{"DataType", type}});
}

platform::Value LoopChains::loopInfo(int type, const std::string& owner, int needContinue) {
  platform::Value info = platform::Value::makeDictionary({{"DataType", type}, {"DataOwnerID", owner}});
  // A needContinue of 0 leaves the key out, so loopInfo(t, owner) and loopInfo(t, owner, 0)
  // compare equal.
  if (needContinue != 0) info.set("NeedContinue", needContinue);
  return info;
}
