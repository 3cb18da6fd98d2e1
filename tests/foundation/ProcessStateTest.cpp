// Singletons (ProcessValue) and installed services (ServiceSlot) across process resets.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/ServiceSlot.h"

namespace {

struct Counter;
platform::ProcessValue<Counter>& counter();

// Its destructor reaches the singleton again, as a hub's observers or a registry's cancelled loads may.
struct Counter {
  int count = 0;
  static inline int seenWhileDestroyed = -1;
  ~Counter() {
    if (count != 0) seenWhileDestroyed = counter().locked([](Counter& now) { return now.count; });
  }
};

platform::ProcessValue<Counter>& counter() {
  static platform::ProcessValue<Counter> kept;
  return kept;
}

TEST(ProcessValueTest, AResetPutsAFreshValueInPlaceBeforeTheOldOneGoes) {
  counter().get().count = 7;
  counter().locked([](Counter& kept) { ++kept.count; });
  EXPECT_EQ(counter().get().count, 8);

  platform::runProcessResets();

  EXPECT_EQ(counter().get().count, 0);
  // The old value was destroyed after the fresh one was in place and outside the lock (else a deadlock).
  EXPECT_EQ(Counter::seenWhileDestroyed, 0);
}

class Greeter : public platform::ServiceSlot<Greeter> {
 public:
  explicit Greeter(int id) : id(id) {}
  virtual ~Greeter() = default;
  const int id;
};

class StandInGreeter : public platform::ServiceSlot<StandInGreeter> {
 public:
  explicit StandInGreeter(int id) : id(id) {}
  virtual ~StandInGreeter() = default;
  static std::shared_ptr<StandInGreeter> makeStandIn() { return std::make_shared<StandInGreeter>(0); }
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

TEST(ServiceSlotTest, TheStandInServesWhileNothingIsInstalled) {
  std::shared_ptr<StandInGreeter> standIn = StandInGreeter::installed();
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->id, 0);
  EXPECT_EQ(StandInGreeter::installed(), standIn) << "the stand-in is kept, not made anew per call";

  StandInGreeter::install(std::make_shared<StandInGreeter>(5));
  EXPECT_EQ(StandInGreeter::installed()->id, 5);

  StandInGreeter::install(nullptr);
  EXPECT_EQ(StandInGreeter::installed()->id, 0);

  StandInGreeter::install(std::make_shared<StandInGreeter>(6));
  platform::runProcessResets();
  EXPECT_EQ(StandInGreeter::installed()->id, 0);
}

}  // namespace
