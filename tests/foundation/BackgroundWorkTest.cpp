/*
 * Checks the background work pool. No more than kBackgroundWorkerLimit tasks run at once, and
 * queued tasks start oldest first as workers free up. endBackgroundWork waits for the work and
 * leaves no worker thread behind. HeldTasks is the probe: under one mutex each task records its
 * index, raises the running and peak counts, then blocks on a condition variable until the test
 * releases it, so the test decides when each worker frees. Thread counts come from
 * /proc/self/task, so those checks rely on Linux.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/ProcessReset.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::kBackgroundWorkerLimit;
// Only work that never comes reaches it; a busy machine comes well within it.
constexpr auto kPatience = std::chrono::seconds(60);

// Background tasks that each note their start and then wait until the test lets them go.
class HeldTasks {
 public:
  // A failed check must not leave tasks waiting on a gone board.
  ~HeldTasks() {
    {
      std::lock_guard lock(mutex_);
      allReleased_ = true;
      changed_.notify_all();
    }
    // The result is ignored; the five seconds only bound how long teardown waits for the released
    // tasks to finish.
    platform::endBackgroundWork(5);
  }
  void start(int count) {
    for (int i = 0; i < count; ++i) {
      platform::startBackgroundTask([this, i] {
        std::unique_lock lock(mutex_);
        started_.push_back(i);
        // The peak is taken after the increment, so it includes this task. The test expects it to
        // equal min(count, limit).
        maxRunning_ = std::max(maxRunning_, ++running_);
        changed_.notify_all();
        // A task leaves when its own index is released or when everything is. An index released
        // before its task starts lets that task pass straight through.
        changed_.wait(lock,
                      [&] { return allReleased_ || std::ranges::find(released_, i) != released_.end(); });
        --running_;
      });
    }
  }
  bool waitUntilStarted(std::size_t count) {
    std::unique_lock lock(mutex_);
    // Waits for exactly count starts. If more tasks had started, the size stays above count and
    // the wait times out, which is how the bound is enforced.
    return changed_.wait_for(lock, kPatience, [&] { return started_.size() == count; });
  }
  void release(int task) {
    std::lock_guard lock(mutex_);
    released_.push_back(task);
    changed_.notify_all();
  }
  std::vector<int> started() {
    std::lock_guard lock(mutex_);
    return started_;
  }
  int maxRunning() {
    std::lock_guard lock(mutex_);
    return maxRunning_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> started_;
  std::vector<int> released_;
  int running_ = 0;
  int maxRunning_ = 0;
  bool allReleased_ = false;
};

std::size_t threadsOfThisProcess() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A joined thread can linger in /proc for a moment after its join returns.
bool threadCountSettlesAt(std::size_t expected) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (threadsOfThisProcess() != expected) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class BackgroundWorkTest : public nxtest::TestEnvironment {};

TEST_F(BackgroundWorkTest, AtMostTheBoundRunsAndTheRestStartInOrderAsOthersFinish) {
  const int bound = static_cast<int>(kBackgroundWorkerLimit);
  for (int count : {1, bound, bound + 1, 3 * bound}) {
    SCOPED_TRACE(count);
    HeldTasks tasks;
    tasks.start(count);
    // With a limit of 4 and count 5, first is 4. Releasing the first starter lets task 4 start,
    // and from then on expected stays at 5.
    const int first = std::min(count, bound);
    ASSERT_TRUE(tasks.waitUntilStarted(first));
    std::vector<int> firstStarted = tasks.started();
    // Sorted because the first batch starts on parallel workers in any order.
    std::ranges::sort(firstStarted);
    for (int i = 0; i < first; ++i) EXPECT_EQ(firstStarted[i], i);
    EXPECT_FALSE(platform::endBackgroundWork(0.05)) << "gives up at its limit with tasks held and queued";

    // Each task let go frees its worker for the oldest task still queued.
    for (int done = 0; done < count; ++done) {
      // started()[done] always exists, because the previous wait ensured at least done + 1 starts.
      tasks.release(tasks.started()[done]);
      const int expected = std::min(count, first + done + 1);
      ASSERT_TRUE(tasks.waitUntilStarted(expected));
      if (expected > first) {
        EXPECT_EQ(tasks.started().back(), expected - 1);
      }
    }
    // kPatience.count() passes the patience on as a plain number of seconds.
    EXPECT_TRUE(platform::endBackgroundWork(kPatience.count()));
    EXPECT_EQ(tasks.maxRunning(), first);
    runUntilIdle();
  }
}

TEST_F(BackgroundWorkTest, EndingTheWorkLeavesNoWorkerBehindAndTheNextTaskStillRuns) {
  const std::size_t before = threadsOfThisProcess();
  HeldTasks tasks;
  tasks.start(static_cast<int>(kBackgroundWorkerLimit) + 2);
  ASSERT_TRUE(tasks.waitUntilStarted(kBackgroundWorkerLimit));
  // Each running task holds its own worker thread, so the count grows by exactly the limit while
  // the two extra tasks wait in the queue.
  EXPECT_EQ(threadsOfThisProcess(), before + kBackgroundWorkerLimit);
  for (int i = 0; i < static_cast<int>(kBackgroundWorkerLimit) + 2; ++i) tasks.release(i);

  ASSERT_TRUE(platform::endBackgroundWork(kPatience.count()));
  platform::runProcessResets();
  // After the work ends and the process resets run, the thread count must fall back to where it
  // began.
  EXPECT_TRUE(threadCountSettlesAt(before));

  bool ran = false;
  // A task started after the reset must still run and leave no thread behind.
  platform::startBackgroundTask([&] { ran = true; });
  EXPECT_TRUE(platform::endBackgroundWork(kPatience.count()));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(threadCountSettlesAt(before));
  runUntilIdle();
}

}  // namespace
