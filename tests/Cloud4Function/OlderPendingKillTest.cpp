// A child process converts the older Library and is killed as it works: at the first change it makes to the
// Library, at the ninth, the seventeenth and so on through the whole run. The next process's run must leave
// the queue exactly as one uninterrupted run does: no converted record lost, none queued twice, no older file
// left and nothing kept aside. After every other kill the cloud first takes what the blood-pressure queue
// holds, as the upload would before the next run: what it took is never queued again.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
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

// Forks a child that runs the conversion and kills it once the Library has changed `changes` times.
KilledRun convertAndKillAfter(int changes) {
  KilledRun result;
  int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  int done[2];
  if (watch < 0 || ::pipe2(done, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no inotify or pipe";
    return result;
  }
  ::inotify_add_watch(watch, platform::AppDirectories::library().c_str(),
                      IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
  pid_t child = ::fork();
  if (child == 0) {
    OlderPendingConversion::run(kOlderUser);
    char mark = 'd';
    if (::write(done[1], &mark, 1) != 1) ::_exit(1);
    ::_exit(0);
  }
  ::close(done[1]);
  // The child's changes are all queued before it says it is done, so they are counted first.
  pollfd waits[] = {{watch, POLLIN, 0}, {done[0], POLLIN, 0}};
  // The limit only ends a wait for a child that stopped changing anything without ending.
  while (result.changesSeen<changes&& ::poll(waits, 2, 60000)> 0) {
    if (!(waits[0].revents & POLLIN)) break;  // the run ended
    alignas(inotify_event) char events[4096];
    ssize_t length = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      ++result.changesSeen;
    }
  }
  if (result.changesSeen >= changes) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  ::close(done[0]);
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
    kills += convertAndKillAfter(changes).killed;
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
  }
  EXPECT_GE(2 * kills, attempts) << kills << " of " << attempts << " runs killed before they ended";
}

}  // namespace
}  // namespace nxtest
