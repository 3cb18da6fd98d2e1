#pragma once
// The loops of one data channel, one chain per data type: at any moment a type's loop is carried by at most
// one holder, a pending pass, a request in flight or a wait for a token of one owner, or it rests. Handing
// the loop to a new holder makes every earlier one stale: a stale pass does nothing when it fires and the
// channel leaves a stale request's outcome out of the loop. So a restart, a retry and a reply can never leave
// two chains of one type running. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

class LoopChains {
 public:
  enum class Holder { None, Pass, Request, TokenWait };
  using PassNumber = std::uint64_t;

  // The loop of `type` is now carried by `holder`; `detail` is the loop information of a pass, or the owner
  // (text) whose token a wait is for. Answers the holder's pass number.
  PassNumber handTo(int type, Holder holder, platform::Value detail = {});
  // Whether the holder with that number still carries the loop.
  bool isLive(int type, PassNumber pass) const;
  // The live holder ended without handing the loop on: the loop rests.
  void rest(int type, PassNumber pass);

  Holder holder(int type) const;
  const platform::Value& detail(int type) const;
  // Every pending pass was cancelled: those loops rest.
  void passesCancelled();
  // The types whose loop waits for a token of `owner`, in type order.
  std::vector<int> waitingForToken(const std::string& owner) const;
  // The account signed out: every holder handed a loop from now on serves whoever signs in next.
  void accountSignedOut();
  // An account (its cloud user id) signed in: every holder handed a loop from now on serves it.
  void accountSignedIn(const std::string& account);
  // The account signed in when the holder with that number was handed its loop; empty for none.
  std::string accountOf(PassNumber pass) const;
  // Whether the holder with that number was handed its loop before the last sign-out: the outcome of its
  // request belongs to an account that has left the phone.
  bool fromBeforeSignOut(PassNumber pass) const { return pass < firstPassSinceSignOut_; }

  // Whether a loop of the type was started (is on the channel's run list).
  static bool isListed(const std::vector<int>& runList, int type);

  // Loop information {"DataType"[, "DataOwnerID"][, "NeedContinue"]}; owners are always text, so two
  // pieces of loop information about one owner compare equal.
  static platform::Value loopInfo(int type);
  static platform::Value loopInfo(int type, const std::string& owner, int needContinue = 0);
  // "NeedContinue" 2: the owner's last page was done, or the owner had nothing to send.
  static constexpr int kOwnerDone = 2;

 private:
  struct Chain {
    PassNumber pass = 0;
    Holder holder = Holder::None;
    platform::Value detail;
  };
  std::map<int, Chain> chains_;
  PassNumber lastPass_ = 0;
  PassNumber firstPassSinceSignOut_ = 1;
  // From which pass on each account was signed in, oldest first (one entry per sign-in and sign-out).
  std::vector<std::pair<PassNumber, std::string>> accountsFrom_;
};
