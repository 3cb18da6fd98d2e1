// Singletons (ProcessValue) and installed services (ServiceSlot) across process resets.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/ServiceSlot.h"

namespace {

// Forward declarations, because Counter's destructor calls counter() before it is defined.
struct Counter;
platform::ProcessValue<Counter>& counter();

// Its destructor reaches the singleton again, as a hub's observers or a registry's cancelled loads may.
struct Counter {
  int count = 0;
  // Stays -1 until a Counter with a nonzero count is destroyed; then it holds the count the
  // singleton showed at that moment.
  static inline int seenWhileDestroyed = -1;
  ~Counter() {
    // Only an old value with a nonzero count records; it reads through locked(), which would block
    // if the reset destroyed it while holding the lock.
    if (count != 0) seenWhileDestroyed = counter().locked([](Counter& now) { return now.count; });
  }
};

platform::ProcessValue<Counter>& counter() {
  // A function-local static, so every call reaches the one instance.
  static platform::ProcessValue<Counter> kept;
  return kept;
}

TEST(ProcessValueTest, AResetPutsAFreshValueInPlaceBeforeTheOldOneGoes) {
  counter().get().count = 7;
  // get() and locked() reach the same value, so 7 becomes 8.
  counter().locked([](Counter& kept) { ++kept.count; });
  EXPECT_EQ(counter().get().count, 8);

  // Traced: the fresh Counter (count 0) is installed, then the old one (count 8) is destroyed and
  // records 0.
  platform::runProcessResets();

  EXPECT_EQ(counter().get().count, 0);
  // The old value was destroyed after the fresh one was in place and outside the lock (else a deadlock).
  EXPECT_EQ(Counter::seenWhileDestroyed, 0);
}

// Uses ServiceSlot's default policy: installed() returns nullptr while nothing is installed.
class Greeter : public platform::ServiceSlot<Greeter> {
 public:
  explicit Greeter(int id) : id(id) {}
  virtual ~Greeter() = default;
  const int id;
};

// With SlotDefault::MadeByService, installed() falls back to makeDefault() when nothing is
// installed.
class DefaultGreeter : public platform::ServiceSlot<DefaultGreeter, platform::SlotDefault::MadeByService> {
 public:
  explicit DefaultGreeter(int id) : id(id) {}
  virtual ~DefaultGreeter() = default;
  static std::shared_ptr<DefaultGreeter> makeDefault() { return std::make_shared<DefaultGreeter>(0); }
  const int id;
};

TEST(ServiceSlotTest, AnInstalledServiceServesUntilReplacedOrReset) {
  EXPECT_EQ(Greeter::installed(), nullptr);
  auto first = std::make_shared<Greeter>(1);
  Greeter::install(first);
  EXPECT_EQ(Greeter::installed(), first);
  Greeter::install(std::make_shared<Greeter>(2));
  EXPECT_EQ(Greeter::installed()->id, 2);

  platform::runProcessResets();
  EXPECT_EQ(Greeter::installed(), nullptr);
}

TEST(ServiceSlotTest, TheDefaultServesWhileNothingIsInstalled) {
  std::shared_ptr<DefaultGreeter> byDefault = DefaultGreeter::installed();
  ASSERT_NE(byDefault, nullptr);
  EXPECT_EQ(byDefault->id, 0);
  EXPECT_EQ(DefaultGreeter::installed(), byDefault) << "the default is kept, not made anew per call";

  DefaultGreeter::install(std::make_shared<DefaultGreeter>(5));
  EXPECT_EQ(DefaultGreeter::installed()->id, 5);

  // Installing nullptr brings the default back rather than leaving the slot empty.
  DefaultGreeter::install(nullptr);
  EXPECT_EQ(DefaultGreeter::installed()->id, 0);

  DefaultGreeter::install(std::make_shared<DefaultGreeter>(6));
  // A reset drops the installed service with id 6, and the default serves again.
  platform::runProcessResets();
  EXPECT_EQ(DefaultGreeter::installed()->id, 0);
}

}  // namespace
