/*
 * Drives RunLoop::main() on the test environment's virtual clock, where advance() moves time and
 * fires whatever falls due. Timers, delayed posts and perform calls therefore fire in a fixed
 * order. The tests cover cancelling by target, selector and equal argument, liveness tokens,
 * background queues handing work back to the main loop, and endBackgroundWork giving up at its
 * limit. They also cover the wall clock following virtual time and a priority watch on a loopback
 * TCP socket. The last test switches to real time and stops the loop from another thread.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::RunLoop;
using platform::Value;

// Each test records what fired in order into fired.
class RunLoopTest : public nxtest::TestEnvironment {
 protected:
  RunLoop& loop = RunLoop::main();
  std::vector<std::string> fired;
};

TEST_F(RunLoopTest, TimersAndDelayedCallsFireInDueOrder) {
  loop.postAfter(0.3, [&] { fired.push_back("after 0.3"); });
  auto timer = loop.scheduleTimer(0.1, true, [&](platform::Timer&) { fired.push_back("tick"); });
  loop.perform(this, "call", Value(1), 0.25,
               [&](const Value& v) { fired.push_back("perform " + v.description()); });
  loop.post([&] { fired.push_back("now"); });

  advance(0.35);
  timer->invalidate();
  advance(1.0);

  // Traced: "now" at 0, ticks at 0.1 and 0.2, the perform at 0.25, then at 0.3 the delayed post
  // before the tick due at the same moment. The invalidation at 0.35 stops any later tick.
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "tick", "tick", "perform 1", "after 0.3", "tick"}));
  EXPECT_DOUBLE_EQ(loop.now(), 1.35);
}

TEST_F(RunLoopTest, SubMillisecondTimerKeepsItsCadence) {
  int ticks = 0;
  auto timer = loop.scheduleTimer(0.0005, true, [&](platform::Timer&) { ++ticks; });
  advance(0.01);
  // 0.01 / 0.0005 = 20, so the half-millisecond interval is kept without rounding.
  EXPECT_EQ(ticks, 20);
  timer->invalidate();
}

TEST_F(RunLoopTest, CancelByEqualArgumentLeavesOtherArguments) {
  loop.perform(this, "resend", Value::makeDictionary({{"seq", 1}}), 1.0,
               [&](const Value&) { fired.push_back("1"); });
  loop.perform(this, "resend", Value::makeDictionary({{"seq", 2}}), 1.0,
               [&](const Value&) { fired.push_back("2"); });
  loop.perform(this, "other", Value::makeDictionary({{"seq", 1}}), 1.0,
               [&](const Value&) { fired.push_back("o"); });

  // A seq of 1.0 matches seq 1, since numbers compare by value. Only the "resend" perform is
  // cancelled; "other" with the same argument stays.
  loop.cancelPerform(this, "resend", Value::makeDictionary({{"seq", 1.0}}));
  EXPECT_EQ(loop.pendingPerformCount(this), 2u);
  advance(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"2", "o"}));

  loop.perform(this, "a", Value(), 1.0, [&](const Value&) { fired.push_back("a"); });
  loop.perform(this, "b", Value(), 1.0, [&](const Value&) { fired.push_back("b"); });
  // Cancels every perform pending for the target, whatever its selector.
  loop.cancelPerforms(this);
  advance(2);
  // Only the "2" and "o" from before remain.
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(RunLoopTest, WorkWhoseTargetIsGoneDoesNothing) {
  struct Target {
    platform::Lifetime life;
    int calls = 0;
  };
  auto target = std::make_unique<Target>();
  int* counter = &target->calls;
  int timerCalls = 0;
  // The perform falls due at 1.0, after the target is destroyed at 0.6, so the liveness token is
  // what must keep it from running.
  loop.perform(
      target.get(), "late", Value(), 1.0, [counter](const Value&) { ++*counter; }, target->life.liveness());
  auto timer = loop.scheduleTimer(
      0.5, true, [&](platform::Timer&) { ++timerCalls; }, target->life.liveness());
  advance(0.6);
  EXPECT_EQ(timerCalls, 1);
  target.reset();
  advance(5);
  EXPECT_EQ(timerCalls, 1);
  // The timer became invalid once its liveness ended.
  EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, TimerInvalidatedInsideItsBlockStops) {
  int ticks = 0;
  loop.scheduleTimer(1.0, true, [&](platform::Timer& t) {
    // Ticks at 1, 2 and 3 seconds; invalidating inside the block ends the repeats.
    if (++ticks == 3) t.invalidate();
  });
  advance(10);
  EXPECT_EQ(ticks, 3);
}

TEST_F(RunLoopTest, BackgroundQueueHandsResultsBackBeforeIdle) {
  platform::SerialQueue queue("test.background");
  std::vector<int> results;
  for (int i = 0; i < 5; ++i) {
    queue.async([&results, i] {
      EXPECT_FALSE(RunLoop::main().isMainThread());
      // Each result goes back to the main loop; runUntilIdle also waits for the queue, and the
      // results arrive in the order they were queued.
      platform::dispatchMain([&results, i] { results.push_back(i); });
    });
  }
  runUntilIdle();
  EXPECT_EQ(results, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RunLoopTest, EndingBackgroundWorkWaitsForThreadsAndNamedQueuesWithinItsLimit) {
  struct Case {
    const char* what;
    std::function<void(std::function<void()>)> start;
  };
  const Case cases[] = {
      {"thread", [](std::function<void()> task) { platform::startBackgroundTask(std::move(task)); }},
      {"named queue",
       [](std::function<void()> task) {
         platform::SerialQueue::named("test.ending").async(std::move(task));
       }},
  };
  for (const Case& c : cases) {
    std::promise<void> gate;
    std::atomic<bool> finished{false};
    c.start([opened = gate.get_future().share(), &finished] {
      opened.wait();
      finished = true;
    });
    // The task waits on the gate, so the 0.05-second limit passes and endBackgroundWork reports
    // false.
    EXPECT_FALSE(platform::endBackgroundWork(0.05)) << c.what << ": gave up at its limit";
    gate.set_value();
    EXPECT_TRUE(platform::endBackgroundWork(5)) << c.what;
    EXPECT_TRUE(finished) << c.what;
    runUntilIdle();
  }
}

TEST_F(RunLoopTest, WallClockFollowsVirtualTime) {
  platform::Date start = platform::Date::now();
  // The clock starts at the test environment's fixed start time.
  EXPECT_DOUBLE_EQ(start.secondsSince1970, nxtest::kTestStartSeconds);
  advance(90);
  EXPECT_DOUBLE_EQ(platform::Date::now().secondsSince(start), 90);
}

// Both ends of a TCP connection on the loopback interface.
struct LoopbackConnection {
  std::unique_ptr<platform::FileDescriptor> sender, receiver;
};

LoopbackConnection connectOnLoopback() {
  // The zero-initialised address has port 0, so bind takes a free port and getsockname reads it
  // back for connect.
  platform::FileDescriptor listener(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  // Any failure returns empty ends, which the test checks before use.
  if (::bind(listener.get(), generic, length) != 0 || ::listen(listener.get(), 1) != 0 ||
      ::getsockname(listener.get(), generic, &length) != 0)
    return {};
  auto sender = std::make_unique<platform::FileDescriptor>(::socket(AF_INET, SOCK_STREAM, 0));
  if (::connect(sender->get(), generic, length) != 0) return {};
  return {std::move(sender),
          std::make_unique<platform::FileDescriptor>(::accept(listener.get(), nullptr, nullptr))};
}

// Waits (without sleeping) until `fd` reports `events`; the limit only ends a wait for what never comes.
bool reports(int fd, short events) {
  pollfd ready{fd, events, 0};
  // Timeout in milliseconds (60 s).
  return ::poll(&ready, 1, 60000) == 1;
}

TEST_F(RunLoopTest, APriorityWatchHearsUrgentDataAndNotPlainData) {
  LoopbackConnection connection = connectOnLoopback();
  ASSERT_TRUE(connection.receiver && connection.receiver->get() >= 0);
  const int receiver = connection.receiver->get();
  std::string urgent;
  loop.watchPriority(receiver, [&] {
    char byte = 0;
    // MSG_DONTWAIT keeps the handler from blocking when no urgent byte is waiting.
    if (::recv(receiver, &byte, 1, MSG_OOB | MSG_DONTWAIT) == 1) urgent += byte;
  });

  ASSERT_EQ(::send(connection.sender->get(), "a", 1, 0), 1);
  ASSERT_TRUE(reports(receiver, POLLIN));
  loop.runUntilIdle();
  // Plain data has arrived, yet the priority watch must not have fired.
  EXPECT_EQ(urgent, "");

  ASSERT_EQ(::send(connection.sender->get(), "!", 1, MSG_OOB), 1);
  ASSERT_TRUE(reports(receiver, POLLPRI));
  loop.runUntilIdle();
  EXPECT_EQ(urgent, "!");
}

TEST(RunLoopRealTime, RunsUntilStoppedFromAnotherThread) {
  auto directory = nxtest::startFreshEnvironment();
  RunLoop& loop = RunLoop::main();
  // Switches the main loop to real time.
  loop.resetReal();
  std::atomic<int> fired{0};
  loop.postAfter(0.01, [&] { ++fired; });
  platform::SerialQueue queue("test.stopper", false);
  // Stops the loop 0.02 s later from another thread, so the post due at 0.01 s fires first,
  // exactly once.
  queue.async([&] { RunLoop::main().postAfter(0.02, [&] { RunLoop::main().stop(); }); });
  loop.run();
  EXPECT_EQ(fired, 1);
  nxtest::stopFreshEnvironment(directory);
}

}  // namespace
