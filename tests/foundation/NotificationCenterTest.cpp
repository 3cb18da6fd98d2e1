/*
 * Checks the default notification center. It covers delivery filtered by name and optionally by
 * sender, removing observers while a post is being delivered, removing one name only, and
 * observers that lapse when an owner held by weak pointer goes away. Each test registers closures
 * that append to seen or bump counters, then compares them after posting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Notification;
using platform::NotificationCenter;
using platform::Value;

class NotificationCenterTest : public nxtest::TestEnvironment {
 protected:
  NotificationCenter& center = NotificationCenter::defaultCenter();
  std::vector<std::string> seen;
};

TEST_F(NotificationCenterTest, DeliversByNameAndSender) {
  int sender = 0, otherSender = 0;
  center.addObserver(this, "DeviceConnect",
                     [&](const Notification& n) { seen.push_back("any " + n.userInfo["ID"].string()); });
  // Passing &sender narrows this observer to posts from that sender; the first observer has no
  // sender and hears both posts.
  center.addObserver(
      this, "DeviceConnect", [&](const Notification&) { seen.push_back("from sender"); }, &sender);
  center.addObserver(this, "DeviceDisconnect", [&](const Notification&) { seen.push_back("wrong name"); });

  center.post("DeviceConnect", &otherSender, Value::makeDictionary({{"ID", "A1"}}));
  center.post("DeviceConnect", &sender, Value::makeDictionary({{"ID", "B2"}}));

  // Within one post, observers run in the order they were added, so B2 reaches the unfiltered
  // observer first.
  EXPECT_EQ(seen, (std::vector<std::string>{"any A1", "any B2", "from sender"}));
}

TEST_F(NotificationCenterTest, RemovalDuringDeliveryIsSafe) {
  int first = 0, second = 0, third = 0;
  center.addObserver(&first, "X", [&](const Notification&) {
    ++first;
    // second is removed before its turn in this same post, so it never runs, while third runs both
    // times.
    center.removeObserver(&second);
    center.removeObserver(&first);
  });
  center.addObserver(&second, "X", [&](const Notification&) { ++second; });
  center.addObserver(&third, "X", [&](const Notification&) { ++third; });

  center.post("X");
  center.post("X");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 2);
}

TEST_F(NotificationCenterTest, RemoveOneNameKeepsTheOthers) {
  center.addObserver(this, "A", [&](const Notification&) { seen.push_back("A"); });
  center.addObserver(this, "B", [&](const Notification&) { seen.push_back("B"); });
  center.removeObserver(this, "A");
  center.post("A");
  center.post("B");
  EXPECT_EQ(seen, (std::vector<std::string>{"B"}));
}

TEST_F(NotificationCenterTest, ObserverTiedToOwnerStopsWithIt) {
  auto owner = std::make_shared<int>(0);
  // The weak pointer ties the observer to owner's life. Once owner expires, the next post skips
  // the observer and drops its entry, as observerCount shows.
  center.addObserver(
      owner.get(), "X", [&](const Notification&) { seen.push_back("owner"); }, nullptr,
      std::weak_ptr<const void>(owner));
  center.post("X");
  owner.reset();
  center.post("X");
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(center.observerCount("X"), 0u);
}

}  // namespace
