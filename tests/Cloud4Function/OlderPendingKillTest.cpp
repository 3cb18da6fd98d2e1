// A child process converts the older Library and is killed as it works: at the first change it makes to the
// Library, at the ninth, the seventeenth and so on through the whole run, however busy the machine. The next
// process's run must leave the queue exactly as one uninterrupted run does: no converted record lost, none
// queued twice, no older file left and nothing kept aside. After every other kill the cloud first takes what
// the blood-pressure queue holds, as the upload would before the next run: what it took is never queued
// again.

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/conversion/OlderPendingConversion.h"
#include "platform/foundation/AppDirectories.h"
#include "tests/Cloud4Function/support/OlderPendingFixture.h"
#include "tests/Cloud4Function/support/RecordCase.h"
#include "tests/support/TestEnvironment.h"

namespace nxtest {
namespace {

namespace fs = std::filesystem;

constexpr int kEventsBetweenKills = 8;

struct KilledRun {
  int changesSeen = 0;
  bool killed = false;  // before the run had ended
};

void startLibrary() {
  fs::remove_all(platform::AppDirectories::library());
  fs::create_directories(platform::AppDirectories::library());
  writeOlderPendingLibrary();
}

// The changes the Library has reported since the last look.
int changesReported(int watch) {
  int changes = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t length; (length = ::read(watch, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < length; ++changes) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return changes;
}

// Waits for the traced child process to end, each of its threads reported.
void reap(pid_t child) {
  int status = 0;
  for (pid_t ended; (ended = ::waitpid(-1, &status, __WALL)) > 0;)
    if (ended == child && (WIFEXITED(status) || WIFSIGNALED(status))) return;
}

// Forks a child that runs the conversion and kills it once the Library has changed `changes` times. Every
// thread of the child is traced: each stops at each of its system calls until the changes are counted, so
// none can run on past the change the child is to be killed at, however long this process takes to look.
KilledRun convertAndKillAfter(int changes) {
  KilledRun result;
  int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch < 0) {
    ADD_FAILURE() << "no inotify";
    return result;
  }
  ::inotify_add_watch(watch, platform::AppDirectories::library().c_str(),
                      IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
  pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
    ::raise(SIGSTOP);
    OlderPendingConversion::run(kOlderUser);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    ADD_FAILURE() << "the child could not be traced";
    ::close(watch);
    return result;
  }
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
  for (pid_t stopped = child; stopped > 0;) {
    // A stop for a signal passes the signal on, except the stop each new thread starts with.
    const int signal = WIFSTOPPED(status) && WSTOPSIG(status) != (SIGTRAP | 0x80) &&
                               WSTOPSIG(status) != SIGSTOP && WSTOPSIG(status) != SIGTRAP
                           ? WSTOPSIG(status)
                           : 0;
    if (WIFSTOPPED(status)) ::ptrace(PTRACE_SYSCALL, stopped, nullptr, signal);
    stopped = ::waitpid(-1, &status, __WALL);
    if (stopped == child && (WIFEXITED(status) || WIFSIGNALED(status))) break;
    result.changesSeen += changesReported(watch);
    if (result.changesSeen >= changes) {
      ::kill(child, SIGKILL);
      reap(child);
      result.killed = true;
      break;
    }
  }
  if (!result.killed) result.changesSeen += changesReported(watch);
  ::close(watch);
  return result;
}

class OlderPendingKillTest : public TestEnvironment {};

TEST_F(OlderPendingKillTest, AConversionKilledAtAnyPointLosesAndRepeatsNoRecord) {
  startLibrary();
  const int wholeRun = convertAndKillAfter(std::numeric_limits<int>::max()).changesSeen;
  ASSERT_GT(wholeRun, 21) << "a change at least for each older file";

  int attempts = 0, kills = 0;
  for (int changes = 1; changes < wholeRun; changes += kEventsBetweenKills) {
    SCOPED_TRACE("killed after " + std::to_string(changes) + " changes of the Library");
    startLibrary();
    const bool killed = convertAndKillAfter(changes).killed;
    kills += killed;
    const bool deliverFirst = attempts++ % 2 == 1;
    Cloud4GenerateLogClass logs;
    const std::size_t delivered = deliverFirst ? logs.countActionLogWithDataType(0, kOlderUser) : 0;
    logs.deleteActionLogWithDataType(0, kOlderUser, static_cast<int>(delivered));
    // The process started again.
    OlderPendingConversion::run(kOlderUser);
    runUntilIdle();  // files whose entries are queued go once their record is on disk

    for (const OlderFile& file : olderPendingLibrary()) {
      EXPECT_FALSE(fs::exists(platform::AppDirectories::library() / file.name)) << file.name;
      platform::Value expected = file.queued;
      if (file.queueFile == logs.getLogPathWithDataType(0, kOlderUser)->filename()) {
        platform::Array left = expected.array();
        left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(delivered));
        expected = platform::Value(left);
      }
      EXPECT_EQ(differenceBetween(libraryFile(file.queueFile), expected), "") << file.queueFile;
    }
    for (const std::string& name : libraryFileNames())
      EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    // A run that ended before its kill ran whole: the later kill points lie past its end too. (It can end
    // with fewer changes than the first run counted, whose journals were closed before it ended, not at its
    // end.)
    if (!killed) break;
  }
  EXPECT_GE(2 * kills, attempts) << kills << " of " << attempts << " runs killed before they ended";
}

}  // namespace
}  // namespace nxtest
