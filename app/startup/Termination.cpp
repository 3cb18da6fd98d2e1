#include "app/startup/Termination.h"

#include "platform/foundation/BackgroundWork.h"
#include "store/StoreStack.h"

namespace {

// Transfers end at once when stopped; what is left is short work such as reading a reply.
constexpr double kBackgroundEndLimitSeconds = 5;

}  // namespace

bool terminateApplication() {
  bool ended = platform::endBackgroundWork(kBackgroundEndLimitSeconds);
  StoreStack::shared().saveContext();
  StoreStack::shared().close();
  return ended;
}
