#include "common/shell/HomeScreen.h"

#include "platform/foundation/ProcessValue.h"

namespace {

struct Held {
  std::shared_ptr<HomeScreen> instance;
  std::function<std::shared_ptr<HomeScreen>()> maker;
};

Held& held() {
  static platform::ProcessValue<Held> value;
  return value.get();
}

}  // namespace

std::shared_ptr<HomeScreen> HomeScreen::sharedHomePage() {
  Held& state = held();
  if (!state.instance && state.maker) state.instance = state.maker();
  return state.instance;
}

std::shared_ptr<HomeScreen> HomeScreen::existingHomePage() {
  return held().instance;
}

void HomeScreen::clearInstance() {
  // Released outside the slot, so that a destructor reaching the slot finds it empty.
  std::shared_ptr<HomeScreen> released = std::move(held().instance);
}

void HomeScreen::installMaker(std::function<std::shared_ptr<HomeScreen>()> maker) {
  held().maker = std::move(maker);
}

void HomeScreen::hold(std::shared_ptr<HomeScreen> instance) {
  held().instance = std::move(instance);
}
