/*
 * Runs posted tasks, delayed tasks, timers, performs and descriptor watches, on either a real
 * steady clock or a virtual clock that moves only through advance() and advanceUntil(). All queues
 * live in State under one mutex. Producers on any thread push under the lock and write the eventfd
 * to cut short a wait. runReadyOnce takes work out under the lock and runs it outside, so a task
 * may post, schedule or cancel freely. Delayed work shares one priority queue ordered by due time
 * and then by sequence number. drain() also waits for background work counted through
 * backgroundTaskStarted() and backgroundTaskFinished().
 */
#include "platform/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <queue>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The shortest repeating interval; a zero interval would otherwise spin.
constexpr double kMinimumInterval = 0.0001;
// How long the virtual clock waits in real time for background work before it gives up on it.
constexpr auto kBackgroundWaitLimit = std::chrono::seconds(60);

// Times are kept in whole nanoseconds so that repeated intervals add up exactly on the virtual clock.
using Nanos = std::int64_t;
// Clamps to ±1e9 seconds, so the result stays within ±1e18 ns, well inside int64. For example,
// 0.0001 s becomes 100000 ns.
Nanos toNanos(double seconds) {
  constexpr double kLongest = 1e9;  // about 31 years; anything longer never fires in practice
  return static_cast<Nanos>(std::llround(std::clamp(seconds, -kLongest, kLongest) * 1e9));
}
constexpr Nanos kNanosPerSecond = 1'000'000'000;
// The longest a real-time loop sleeps before it looks at its queues again.
constexpr Nanos kLongestWait = kNanosPerSecond;
double toSeconds(Nanos nanos) {
  return static_cast<double>(nanos) / 1e9;
}

// One scheduled entry; task, call or timer says what kind it is, and runReadyOnce checks them in
// that order. cancelled exists because a priority_queue cannot remove an entry from its middle, so
// a cancelled entry is skipped when it comes out.
struct Item {
  Nanos due = 0;
  std::uint64_t seq = 0;
  RunLoop::Task task;
  TimerRef timer;
  std::optional<Liveness> owner;
  const void* target = nullptr;
  std::string operation;
  Value argument;
  std::function<void(const Value&)> call;
  bool cancelled = false;
};
using ItemRef = std::shared_ptr<Item>;

// priority_queue keeps its largest element on top, so comparing with > puts the earliest due time
// on top. On equal due times the lower seq goes first: due 5 with seq 3 runs before due 5 with seq
// 4.
struct Later {
  bool operator()(const ItemRef& a, const ItemRef& b) const {
    return a->due != b->due ? a->due > b->due : a->seq > b->seq;
  }
};

struct Watch {
  std::uint64_t id;
  int fd;
  short events;
  RunLoop::Task onEvent;
  std::optional<Liveness> owner;
};

}  // namespace

struct RunLoop::State {
  mutable std::mutex mutex;
  std::condition_variable changed;
  bool virtualClock = false;
  Nanos virtualNow = 0;
  Date wallStart;
  Clock::time_point realStart = Clock::now();
  std::deque<Task> posted;
  std::priority_queue<ItemRef, std::vector<ItemRef>, Later> scheduled;
  std::vector<ItemRef> performs;
  std::vector<Watch> watches;
  std::uint64_t nextSeq = 0;
  std::uint64_t nextWatchId = 1;
  // How many background tasks are running; drain() waits while this is above zero.
  int inflight = 0;
  bool stopRequested = false;
  std::thread::id mainThread = std::this_thread::get_id();
  // The eventfd is non-blocking, so the loop that empties it after a wait stops once the counter
  // has been read.
  int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

  // Real time is counted from realStart, which resetReal() moves, so both clocks start near zero
  // after a reset.
  Nanos nowLocked() const {
    if (virtualClock) return virtualNow;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - realStart).count();
  }
  void wake() {
    std::uint64_t one = 1;
    // Wakes both kinds of waiter: a ppoll in pollWatches through the eventfd, and drain() through
    // the condition variable.
    [[maybe_unused]] auto written = ::write(wakeFd, &one, sizeof one);
    changed.notify_all();
  }
  void schedule(ItemRef item) {
    // seq is assigned again each time an entry is scheduled, so a repeating timer that is
    // rescheduled goes after other entries due at the same moment.
    item->seq = nextSeq++;
    scheduled.push(std::move(item));
  }
  // Pending work and watches are dropped without running. The background count and nextSeq are
  // kept.
  void clear() {
    posted.clear();
    scheduled = {};
    performs.clear();
    watches.clear();
    stopRequested = false;
    mainThread = std::this_thread::get_id();
  }
};

void Timer::invalidate() {
  valid_ = false;
  // What the block holds goes now, not when the timer would have come due: a request's time limit holds
  // the whole request. A block running now runs on a copy.
  block_ = nullptr;
}
bool Timer::isValid() const {
  return valid_;
}

void Timer::fire() {
  if (!valid_ || ownerGone() || !block_) return;
  auto block = block_;
  block(*this);
  // A one-shot timer becomes invalid once its block has run; a repeating one stays valid until
  // invalidated.
  if (!repeats_) valid_ = false;
}

RunLoop& RunLoop::main() {
  // Never destroyed: singletons that outlive main() still cancel their timers on the way out.
  static RunLoop* loop = new RunLoop;
  return *loop;
}

RunLoop::RunLoop() : state_(std::make_unique<State>()) {}

RunLoop::~RunLoop() {
  ::close(state_->wakeFd);
}

// Drops all pending work and watches and sets the virtual clock to 0; wallNow() then counts from
// wallStart.
void RunLoop::resetVirtual(Date wallStart) {
  std::lock_guard lock(state_->mutex);
  state_->clear();
  state_->virtualClock = true;
  state_->virtualNow = 0;
  state_->wallStart = wallStart;
}

void RunLoop::resetReal() {
  std::lock_guard lock(state_->mutex);
  state_->clear();
  state_->virtualClock = false;
  state_->realStart = Clock::now();
}

bool RunLoop::isVirtual() const {
  std::lock_guard lock(state_->mutex);
  return state_->virtualClock;
}

double RunLoop::now() const {
  std::lock_guard lock(state_->mutex);
  return toSeconds(state_->nowLocked());
}

Date RunLoop::wallNow() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->virtualClock) {
    using namespace std::chrono;
    return Date{duration<double>(system_clock::now().time_since_epoch()).count()};
  }
  // After advance(2.5), the wall time is wallStart plus 2.5 seconds.
  return state_->wallStart.addingSeconds(toSeconds(state_->virtualNow));
}

void RunLoop::post(Task task) {
  std::lock_guard lock(state_->mutex);
  state_->posted.push_back(std::move(task));
  state_->wake();
}

void RunLoop::postAfter(double delay, Task task) {
  auto item = std::make_shared<Item>();
  item->task = std::move(task);
  std::lock_guard lock(state_->mutex);
  // A negative delay is treated as 0. The due time is read under the same lock as the push, so it
  // agrees with the clock that the queue is compared against.
  item->due = state_->nowLocked() + toNanos(std::max(0.0, delay));
  state_->schedule(std::move(item));
  state_->wake();
}

TimerRef RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> block,
                                std::optional<Liveness> owner) {
  // A zero or negative interval becomes 0.0001 s (100000 ns).
  interval = std::max(interval, kMinimumInterval);
  TimerRef timer(new Timer(interval, repeats, std::move(block), owner));
  auto item = std::make_shared<Item>();
  item->timer = timer;
  std::lock_guard lock(state_->mutex);
  item->due = state_->nowLocked() + toNanos(interval);
  state_->schedule(std::move(item));
  state_->wake();
  return timer;
}

void RunLoop::perform(const void* target, std::string operation, Value argument, double delay,
                      std::function<void(const Value&)> call, std::optional<Liveness> owner) {
  auto item = std::make_shared<Item>();
  item->target = target;
  item->operation = std::move(operation);
  item->argument = std::move(argument);
  item->call = std::move(call);
  item->owner = std::move(owner);
  std::lock_guard lock(state_->mutex);
  item->due = state_->nowLocked() + toNanos(std::max(0.0, delay));
  // Kept in performs as well, so cancelPerform() can find the entry; in scheduled the entry is
  // only flagged as cancelled.
  state_->performs.push_back(item);
  state_->schedule(std::move(item));
  state_->wake();
}

void RunLoop::cancelPerform(const void* target, std::string_view operation, const Value& argument) {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->performs, [&](const ItemRef& item) {
    // Target, operation and argument must all match by value, so a perform with another argument
    // stays scheduled.
    bool match = item->target == target && item->operation == operation && item->argument == argument;
    if (match) item->cancelled = true;
    return match;
  });
}

void RunLoop::cancelPerforms(const void* target) {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->performs, [&](const ItemRef& item) {
    if (item->target == target) item->cancelled = true;
    return item->target == target;
  });
}

// Counts only performs not yet taken from the queue, because runReadyOnce() removes each one from
// performs as it pops it.
std::size_t RunLoop::pendingPerformCount(const void* target) const {
  std::lock_guard lock(state_->mutex);
  return std::count_if(state_->performs.begin(), state_->performs.end(),
                       [&](const ItemRef& item) { return item->target == target; });
}

std::uint64_t RunLoop::watchReadable(int fd, Task onReadable, std::optional<Liveness> owner) {
  return watch(fd, POLLIN, std::move(onReadable), std::move(owner));
}

std::uint64_t RunLoop::watchPriority(int fd, Task onPriority, std::optional<Liveness> owner) {
  return watch(fd, POLLPRI, std::move(onPriority), std::move(owner));
}

std::uint64_t RunLoop::watch(int fd, short events, Task onEvent, std::optional<Liveness> owner) {
  std::lock_guard lock(state_->mutex);
  // Watch ids start at 1. Watching uses poll, so a readable descriptor that is not read keeps
  // firing on every pass.
  std::uint64_t id = state_->nextWatchId++;
  state_->watches.push_back(Watch{id, fd, events, std::move(onEvent), std::move(owner)});
  state_->wake();
  return id;
}

void RunLoop::unwatch(std::uint64_t watchId) {
  std::lock_guard lock(state_->mutex);
  // A watch removed during a poll is skipped by pollWatches(), because it checks the list again
  // before each callback.
  std::erase_if(state_->watches, [&](const Watch& w) { return w.id == watchId; });
}

// Runs the posted tasks, then every scheduled item that is due, then the readable sources, once each.
bool RunLoop::runReadyOnce() {
  bool ran = false;
  std::deque<Task> posted;
  {
    std::lock_guard lock(state_->mutex);
    // Only the tasks posted so far are taken; tasks that these tasks post wait for the next pass.
    posted.swap(state_->posted);
  }
  for (auto& task : posted) {
    task();
    ran = true;
  }

  for (;;) {
    ItemRef item;
    {
      std::lock_guard lock(state_->mutex);
      // The top of the heap is the earliest entry, so the loop stops at the first entry that is
      // not yet due.
      if (state_->scheduled.empty() || state_->scheduled.top()->due > state_->nowLocked()) break;
      item = state_->scheduled.top();
      state_->scheduled.pop();
      // A perform leaves performs as soon as it is popped, so a cancel issued while it runs no
      // longer affects it.
      if (item->call) std::erase(state_->performs, item);
    }
    // Cancelled entries and entries whose owner has gone are dropped without counting as work that
    // ran.
    if (item->cancelled || (item->owner && item->owner->expired())) continue;
    ran = true;
    if (item->task) {
      item->task();
    } else if (item->call) {
      item->call(item->argument);
    } else if (item->timer) {
      Timer& timer = *item->timer;
      if (!timer.isValid()) continue;
      if (timer.ownerGone()) {
        timer.invalidate();
        continue;
      }
      // A copy of the block, so a block that invalidates its own timer keeps running on that copy.
      auto block = timer.block_;
      block(timer);
      if (!timer.repeats_) {
        timer.invalidate();
      } else if (timer.isValid()) {
        std::lock_guard lock(state_->mutex);
        Nanos interval = toNanos(timer.interval_);
        // Counted from the previous due time rather than from now, so lateness does not drift: due
        // at 3 s, run at 3.4 s, the next due time is still 4 s.
        Nanos next = item->due + interval;
        // Example on the real clock: interval 1 s, due 3 s, run at 5.5 s. next is 4 s; (5.5 − 4) /
        // 1 gives 1 whole tick, plus 1, so next becomes 6 s. On the virtual clock next stays 4 s,
        // and the loop fires it again in this same pass.
        Nanos now = state_->nowLocked();
        // Real time skips the ticks it missed instead of firing them in a burst.
        if (next <= now && !state_->virtualClock) next += ((now - next) / interval + 1) * interval;
        item->due = next;
        state_->schedule(item);
      }
    }
  }

  // Looks at the watches without waiting.
  if (pollWatches(0)) ran = true;
  return ran;
}

// Waits up to `waitNanos` for a watched descriptor (or for the wake descriptor, which only ends the wait; 0
// looks without waiting) and calls every watch whose condition holds. What this one poll saw is acted on:
// polling a pressure-stall trigger consumes its event, so a second look would find nothing. The wait is
// as fine as the kernel's timers: a wait rounded up to whole milliseconds would let a timer of a shorter
// interval fire only once a millisecond.
bool RunLoop::pollWatches(Nanos waitNanos) {
  std::vector<Watch> watches;
  {
    std::lock_guard lock(state_->mutex);
    // Watches whose owner has gone are pruned before the snapshot is taken.
    std::erase_if(state_->watches, [](const Watch& w) { return w.owner && w.owner->expired(); });
    watches = state_->watches;
  }
  const bool waiting = waitNanos > 0;
  // With nothing to watch and no wait asked for, ppoll is not called at all.
  if (!waiting && watches.empty()) return false;
  std::vector<pollfd> fds;
  for (const Watch& w : watches) fds.push_back(pollfd{w.fd, w.events, 0});
  // The wake descriptor goes last, so index i in fds still matches watches[i].
  if (waiting) fds.push_back(pollfd{state_->wakeFd, POLLIN, 0});
  const timespec timeout{static_cast<time_t>(waitNanos / kNanosPerSecond),
                         static_cast<long>(waitNanos % kNanosPerSecond)};
  // A timeout, nothing ready, or an error such as EINTR all count as nothing run.
  if (::ppoll(fds.data(), fds.size(), &timeout, nullptr) <= 0) return false;
  if (waiting) {
    std::uint64_t counter;
    // Empties the eventfd so the next wait is not cut short. A wake written while no wait was
    // running stays pending and only ends the next wait early.
    while (::read(state_->wakeFd, &counter, sizeof counter) > 0) {
    }
  }
  bool ran = false;
  for (std::size_t i = 0; i < watches.size(); ++i) {
    // POLLERR and POLLHUP also call the watch, so its callback can see that the descriptor failed
    // or was closed.
    if (!(fds[i].revents & (watches[i].events | POLLERR | POLLHUP))) continue;
    bool stillWatched;
    {
      std::lock_guard lock(state_->mutex);
      stillWatched = std::any_of(state_->watches.begin(), state_->watches.end(),
                                 [&](const Watch& w) { return w.id == watches[i].id; });
    }
    if (!stillWatched) continue;
    watches[i].onEvent();
    ran = true;
  }
  return ran;
}

// Repeats runReadyOnce() until a pass runs nothing, nothing is posted and no background task is in
// flight. Between passes it waits on the condition variable for background work, up to 60 s of
// real time, and then gives up. It never moves the virtual clock and never waits for entries due
// later.
void RunLoop::drain() {
  for (;;) {
    if (runReadyOnce()) continue;
    std::unique_lock lock(state_->mutex);
    if (state_->posted.empty() && state_->inflight == 0) return;
    // A task posted between the pass and taking the lock is run before anything waits.
    if (!state_->posted.empty()) continue;
    bool settled = state_->changed.wait_for(lock, kBackgroundWaitLimit,
                                            [&] { return !state_->posted.empty() || state_->inflight == 0; });
    if (!settled) return;
  }
}

void RunLoop::runUntilIdle() {
  drain();
}

// Steps the virtual clock to each due time in turn, up to the target, draining after each step.
// Every entry therefore runs with now equal to its own due time, and entries scheduled during a
// step are picked up too. For example, advance(3) with a 1 s repeating timer fires it at 1, 2 and
// 3 s.
void RunLoop::advance(double seconds) {
  Nanos target;
  {
    std::lock_guard lock(state_->mutex);
    target = state_->virtualNow + toNanos(std::max(0.0, seconds));
  }
  drain();
  for (;;) {
    {
      std::lock_guard lock(state_->mutex);
      while (!state_->scheduled.empty() && state_->scheduled.top()->cancelled) state_->scheduled.pop();
      // An entry due exactly at the target still runs inside the loop.
      if (state_->scheduled.empty() || state_->scheduled.top()->due > target) break;
      // max keeps the clock from going back when the top entry is due earlier than now, such as a
      // postAfter(0) made at the current moment.
      state_->virtualNow = std::max(state_->virtualNow, state_->scheduled.top()->due);
    }
    drain();
  }
  {
    std::lock_guard lock(state_->mutex);
    // The clock ends on the target even when nothing was due.
    state_->virtualNow = target;
  }
  drain();
}

// Jumps the virtual clock from one due time to the next, or to the limit, checking done() between
// jumps. For example, with a 5 s limit and a timer at 2 s that makes done() true, it returns true
// at 2 s.
bool RunLoop::advanceUntil(const std::function<bool()>& done, double limitSeconds) {
  drain();
  Nanos end;
  {
    std::lock_guard lock(state_->mutex);
    end = state_->virtualNow + toNanos(limitSeconds);
  }
  while (!done()) {
    Nanos next, current;
    {
      std::lock_guard lock(state_->mutex);
      while (!state_->scheduled.empty() && state_->scheduled.top()->cancelled) state_->scheduled.pop();
      next = state_->scheduled.empty() ? end : std::min(end, state_->scheduled.top()->due);
      current = state_->virtualNow;
    }
    // The virtual limit has been reached: the answer is whatever done() says now.
    if (current >= end) return done();
    advance(toSeconds(std::max<Nanos>(0, next - current)));
  }
  return true;
}

// Blocks until stop(), which can come from any thread, and makes the calling thread the one that
// isMainThread() recognises.
void RunLoop::run() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopRequested = false;
    state_->mainThread = std::this_thread::get_id();
  }
  runUntil(
      [this] {
        std::lock_guard lock(state_->mutex);
        return state_->stopRequested;
      },
      INFINITY);
}

void RunLoop::stop() {
  std::lock_guard lock(state_->mutex);
  state_->stopRequested = true;
  state_->wake();
}

// Waits in real time; the deadline is measured on the steady clock even when the loop runs on the
// virtual clock.
bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  auto deadline = Clock::now();
  bool forever = std::isinf(timeoutSeconds);
  if (!forever)
    deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  while (!done()) {
    if (runReadyOnce()) continue;
    Nanos wait;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->posted.empty()) continue;
      // Never sleeps more than 1 s, so a done() that becomes true without a wake is still noticed
      // within a second.
      wait = kLongestWait;
      if (!forever)
        wait = std::min(
            wait, std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count());
      // Sleeps only until the earliest entry is due; an overdue entry gives a negative wait, which
      // becomes 0 below.
      if (!state_->scheduled.empty())
        wait = std::min(wait, state_->scheduled.top()->due - state_->nowLocked());
    }
    // Past the deadline, the answer is whatever done() says at that moment.
    if (!forever && Clock::now() >= deadline) return done();
    pollWatches(std::max<Nanos>(wait, 0));
  }
  return true;
}

bool RunLoop::isMainThread() const {
  std::lock_guard lock(state_->mutex);
  // The main thread is the one that made the loop, or the one that last called run(),
  // resetVirtual() or resetReal().
  return std::this_thread::get_id() == state_->mainThread;
}

void RunLoop::backgroundTaskStarted() {
  std::lock_guard lock(state_->mutex);
  // Each start must be paired with one backgroundTaskFinished() call, or drain() waits its full
  // limit.
  ++state_->inflight;
}

void RunLoop::backgroundTaskFinished() {
  std::lock_guard lock(state_->mutex);
  --state_->inflight;
  // Wakes drain(), which may be waiting for this count to reach zero.
  state_->wake();
}

}  // namespace platform
