// A child process appends one reading to a queue of 50 and is killed while it does: half the kills are
// spread evenly from the moment the append starts to a little after it usually ends, the other half land as
// soon as the queue's file is seen to change. Whatever the moment, every reader must open the queue and find
// the 50 entries in order, followed by the new one when the append had answered YES (and possibly when it
// had not yet answered).
//
// NX_ACTION_LOG_KILLS sets the number of kills (tests/Cloud4Function/kill-appends.sh runs 200).

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/PropertyList.h"
#include "tests/Cloud4Function/support/PlistlibReader.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;
using Clock = std::chrono::steady_clock;

constexpr int kQueued = 50;
constexpr int kKillsInTheSuite = 8;

// A pending reading the size of a real one (a 150-sample pulse wave).
Value pendingReading(const std::string& id) {
  Array wave;
  for (int i = 0; i < 150; ++i) wave.emplace_back(std::to_string((i * 37) % 256 - 128));
  return Value::makeDictionary(
      {{"PhoneDataID", id}, {"ChangeType", 1}, {"HP", 128}, {"LP", 84}, {"HR", 72}, {"WL", Value(wave)}});
}

std::vector<std::string> idsIn(const Value& entries) {
  std::vector<std::string> ids;
  for (const Value& entry : entries.array()) ids.push_back(entry["PhoneDataID"].stringValue());
  return ids;
}

int killCount() {
  const char* set = std::getenv("NX_ACTION_LOG_KILLS");
  return set ? std::max(1, std::atoi(set)) : kKillsInTheSuite;
}

struct Trial {
  std::string owner;
  bool answeredYes = false;  // the append returned YES before the kill
};

class ActionLogKillTest : public nxtest::TestEnvironment {
 protected:
  Array queued() const {
    Array entries;
    for (int i = 0; i < kQueued; ++i) entries.push_back(pendingReading("r" + std::to_string(i)));
    return entries;
  }

  // The child appends; the parent learns on a pipe when the append starts and whether it answered YES.
  // `killWhen` returns when the kill is due.
  Trial appendKilled(const std::string& owner, const std::function<void(const fs::path&)>& killWhen) {
    Trial trial{owner};
    EXPECT_TRUE(logs.saveActionLogWithData(queued(), 0, owner));
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipe";
      return trial;
    }
    pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      char mark = 's';
      if (::write(channel[1], &mark, 1) != 1) ::_exit(1);
      mark = logs.saveActionLogWithData({pendingReading("new")}, 0, owner) ? 'y' : 'n';
      if (::write(channel[1], &mark, 1) != 1) ::_exit(1);
      ::_exit(0);
    }
    ::close(channel[1]);
    char mark = 0;
    EXPECT_EQ(::read(channel[0], &mark, 1), 1);
    killWhen(*logs.getLogPathWithDataType(0, owner));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    trial.answeredYes = ::read(channel[0], &mark, 1) == 1 && mark == 'y';
    ::close(channel[0]);
    return trial;
  }

  // Watches the file until it is not the file it was, or for at most a second.
  static void killAsItChanges(const fs::path& path) {
    struct stat before {
    }, now{};
    ::stat(path.c_str(), &before);
    for (Clock::time_point until = Clock::now() + std::chrono::seconds(1); Clock::now() < until;) {
      if (::stat(path.c_str(), &now) != 0 || now.st_ino != before.st_ino || now.st_size != before.st_size ||
          now.st_mtim.tv_nsec != before.st_mtim.tv_nsec || now.st_mtim.tv_sec != before.st_mtim.tv_sec)
        return;
    }
  }

  Clock::duration typicalAppend() {
    std::vector<Clock::duration> times;
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(logs.saveActionLogWithData(queued(), 0, "timing"));
      Clock::time_point start = Clock::now();
      EXPECT_TRUE(logs.saveActionLogWithData({pendingReading("new")}, 0, "timing"));
      times.push_back(Clock::now() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }

  Cloud4GenerateLogClass logs;
};

TEST_F(ActionLogKillTest, AKillAtAnyMomentOfAnAppendLosesNoQueuedEntry) {
  const int kills = killCount();
  const Clock::duration span = typicalAppend() * 5 / 4;
  const int timed = (kills + 1) / 2;
  std::vector<Trial> trials;
  for (int k = 0; k < kills; ++k) {
    std::string owner = "kill" + std::to_string(k);
    if (k < timed) {
      Clock::duration delay = timed == 1 ? span : span * k / (timed - 1);
      trials.push_back(appendKilled(owner, [delay](const fs::path&) { std::this_thread::sleep_for(delay); }));
    } else {
      trials.push_back(appendKilled(owner, killAsItChanges));
    }
  }

  std::vector<std::string> expected;
  for (int i = 0; i < kQueued; ++i) expected.push_back("r" + std::to_string(i));
  std::vector<fs::path> files;
  for (const Trial& trial : trials) files.push_back(*logs.getLogPathWithDataType(0, trial.owner));
  std::vector<nxtest::PlistlibReading> byPlistlib = nxtest::readWithPlistlib(files);

  int answered = 0, withNew = 0, withNewUnanswered = 0, intact = 0;
  for (std::size_t k = 0; k < trials.size(); ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    std::optional<Value> ours = platform::readPropertyListFile(files[k]);
    ASSERT_TRUE(ours.has_value());
    ASSERT_TRUE(byPlistlib[k].root.has_value()) << byPlistlib[k].error;
    std::vector<std::string> ids = idsIn(*ours);
    EXPECT_EQ(idsIn(*byPlistlib[k].root), ids);
    EXPECT_EQ(idsIn(Value(logs.readActionLogWithDataType(0, trials[k].owner))), ids);

    bool hasNew = ids.size() == kQueued + 1;
    if (hasNew) {
      EXPECT_EQ(ids.back(), "new");
    }
    if (trials[k].answeredYes) {
      EXPECT_TRUE(hasNew) << "an append that answered YES was lost";
    }
    ids.resize(std::min<std::size_t>(ids.size(), kQueued));
    EXPECT_EQ(ids, expected);
    intact += ids == expected;
    answered += trials[k].answeredYes;
    withNew += hasNew;
    withNewUnanswered += hasNew && !trials[k].answeredYes;
  }
  for (const auto& entry : fs::directory_iterator(platform::AppDirectories::library()))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  std::printf(
      "%d kills (%d spread over %.2f ms, the others as the file changed): %d queues read by both readers "
      "with their 50 entries in order; %d kills after the append answered YES; %d queues hold the new entry "
      "(%d killed before the answer), %d hold the 50 alone\n",
      kills, timed, std::chrono::duration<double, std::milli>(span).count(), intact, answered, withNew,
      withNewUnanswered, kills - withNew);
}

}  // namespace
