#include "store/family/FamilyRequestRetry.h"

#include <algorithm>

#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace family_request_retry {
namespace {

constexpr double kFirstDelay = 15;
constexpr double kLongestDelay = 300;

struct Retry {
  Retry() = default;
  Retry(const Retry&) = delete;
  Retry& operator=(const Retry&) = delete;
  ~Retry() { forget(); }

  void cancel() {
    if (timer) timer->invalidate();
    timer.reset();
  }
  // Nothing due and no back-off: the next failure waits the first delay.
  void forget() {
    cancel();
    delay = 0;
    holder.reset();
    if (watchingSignOut) platform::NotificationCenter::defaultCenter().removeObserver(this);
    watchingSignOut = false;
  }
  // Registered only while a back-off runs, so the fresh state a process reset makes watches nothing.
  void watchSignOut() {
    if (watchingSignOut) return;
    watchingSignOut = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kUserLogOutSuccessNotification, [this](const platform::Notification&) { forget(); });
  }

  // Held, not watched: the record is one live object only while something holds it, and the retry is what
  // asks for it.
  std::shared_ptr<User> holder;
  platform::TimerRef timer;
  double delay = 0;
  std::uint64_t lastTicket = 0;
  bool watchingSignOut = false;
};

Retry& retry() {
  static platform::ProcessValue<Retry> kept;
  return kept.get();
}

}  // namespace

std::uint64_t sent() {
  Retry& state = retry();
  state.cancel();
  return ++state.lastTicket;
}

void failed(const std::shared_ptr<User>& holder, std::uint64_t ticket) {
  Retry& state = retry();
  // A later request is out or has ended: its own ending decides what comes next.
  if (ticket != state.lastTicket) return;
  if (!holder || holder != NXUserDatabaseControllerYQ::getCurrentUser() ||
      !NXUserDatabaseControllerYQ::isNormalUser())
    return;
  const bool sameHolder = state.holder == holder;
  state.cancel();
  state.delay = sameHolder && state.delay > 0 ? std::min(2 * state.delay, kLongestDelay) : kFirstDelay;
  state.holder = holder;
  state.watchSignOut();
  state.timer = platform::RunLoop::main().scheduleTimer(state.delay, false, [](platform::Timer&) {
    // Another account holder, or none, is signed in now: their own sign-in asks for their family.
    const std::shared_ptr<User>& holder = retry().holder;
    if (holder && holder == NXUserDatabaseControllerYQ::getCurrentUser())
      NXCommDataController::downloadMemberInfo();
  });
}

void answered() {
  retry().forget();
}

}  // namespace family_request_retry
