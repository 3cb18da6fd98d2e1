#include "common/shell/ApplicationDelegateState.h"

#include "platform/foundation/ProcessValue.h"

ApplicationDelegateState& ApplicationDelegateState::shared() {
  static platform::ProcessValue<ApplicationDelegateState> state;
  return state.get();
}
