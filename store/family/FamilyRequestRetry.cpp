#include "store/family/FamilyRequestRetry.h"

#include <algorithm>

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
  ~Retry() { cancel(); }
  void cancel() {
    if (timer) timer->invalidate();
    timer.reset();
  }

  std::weak_ptr<User> holder;
  platform::TimerRef timer;
  double delay = 0;
};

Retry& retry() {
  static platform::ProcessValue<Retry> kept;
  return kept.get();
}

}  // namespace

void failed(const std::shared_ptr<User>& holder) {
  // A guest has no family at the cloud to ask for.
  if (!holder || !holder->cloudSerialNumber()) return;
  Retry& state = retry();
  const bool sameHolder = state.holder.lock() == holder;
  if (sameHolder && state.timer && state.timer->isValid()) return;
  state.cancel();
  state.delay = sameHolder && state.delay > 0 ? std::min(2 * state.delay, kLongestDelay) : kFirstDelay;
  state.holder = holder;
  std::weak_ptr<User> asked = holder;
  state.timer = platform::RunLoop::main().scheduleTimer(state.delay, false, [asked](platform::Timer&) {
    std::shared_ptr<User> kept = asked.lock();
    // Another account holder, or none, is signed in now: their own sign-in asks for their family.
    if (kept && kept == NXUserDatabaseControllerYQ::getCurrentUser())
      NXCommDataController::downloadMemberInfo();
  });
}

void answered() {
  Retry& state = retry();
  state.cancel();
  state.delay = 0;
  state.holder.reset();
}

}  // namespace family_request_retry
