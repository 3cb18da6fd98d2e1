// A child process appends one reading to a queue of 50 (whose file holds them, its journal nothing) and is
// killed while it does; another child appends one and then folds the queue, and is killed while it folds.
// Half the kills are spread evenly from the moment the work starts to a little after it usually ends, the
// other half land as soon as the queue's file or its journal is seen to change. Whatever the moment, the
// queue must open and hold the 50 entries in order, followed by the new one when the append had answered
// YES (and possibly when it had not yet answered); once folded, as the next start folds it, its file alone
// must read the same to our property-list reader and to python3's plistlib.
//
// NX_ACTION_LOG_KILLS sets the number of kills of each kind (tests/Cloud4Function/kill-appends.sh runs 200).

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DiskFlushes.h"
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

// What the child does before it is killed.
enum class Work { Append, AppendAndFold };

class ActionLogKillTest : public nxtest::TestEnvironment {
 protected:
  Array queued() const {
    Array entries;
    for (int i = 0; i < kQueued; ++i) entries.push_back(pendingReading("r" + std::to_string(i)));
    return entries;
  }

  fs::path pathOf(const std::string& owner) { return *logs.getLogPathWithDataType(0, owner); }

  // The queue of 50 as a start leaves it: folded into its file.
  void queueFifty(const std::string& owner) {
    EXPECT_TRUE(logs.saveActionLogWithData(queued(), 0, owner));
    EXPECT_TRUE(PropertyListArrayFile(pathOf(owner)).fold());
  }

  // The child works; the parent learns on a pipe when the work starts and whether the append answered YES.
  // `killWhen` returns when the kill is due.
  Trial killedWhileWorking(const std::string& owner, Work work,
                           const std::function<void(const fs::path&)>& killWhen) {
    Trial trial{owner};
    queueFifty(owner);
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
      if (work == Work::AppendAndFold) PropertyListArrayFile(pathOf(owner)).fold();
      ::_exit(0);
    }
    ::close(channel[1]);
    char mark = 0;
    EXPECT_EQ(::read(channel[0], &mark, 1), 1);
    killWhen(pathOf(owner));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    trial.answeredYes = ::read(channel[0], &mark, 1) == 1 && mark == 'y';
    ::close(channel[0]);
    return trial;
  }

  // Watches the file and its journal until either is not what it was, or for at most a second.
  static void killAsItChanges(const fs::path& path) {
    const fs::path journal = QueueJournal::pathFor(path);
    auto look = [](const fs::path& file) {
      struct stat now {};
      if (::stat(file.c_str(), &now) != 0) return std::array<std::int64_t, 4>{-1, 0, 0, 0};
      return std::array<std::int64_t, 4>{static_cast<std::int64_t>(now.st_ino), now.st_size,
                                         now.st_mtim.tv_sec, now.st_mtim.tv_nsec};
    };
    const auto fileBefore = look(path), journalBefore = look(journal);
    for (Clock::time_point until = Clock::now() + std::chrono::seconds(1); Clock::now() < until;)
      if (look(path) != fileBefore || look(journal) != journalBefore) return;
  }

  Clock::duration typicalWork(Work work) {
    std::vector<Clock::duration> times;
    for (int i = 0; i < 5; ++i) {
      std::string owner = "timing" + std::to_string(i);
      queueFifty(owner);
      Clock::time_point start = Clock::now();
      EXPECT_TRUE(logs.saveActionLogWithData({pendingReading("new")}, 0, owner));
      // On this (the main) thread the append's flush follows on the disk-flush queue: it is part of the work.
      platform::waitForFlushes();
      if (work == Work::AppendAndFold) PropertyListArrayFile(pathOf(owner)).fold();
      times.push_back(Clock::now() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }

  // Kills children doing `work` and checks every queue they left; prints the figures.
  void killAndCheck(Work work, const char* what) {
    const int kills = killCount();
    const Clock::duration span = typicalWork(work) * 5 / 4;
    const int timed = (kills + 1) / 2;
    std::vector<Trial> trials;
    for (int k = 0; k < kills; ++k) {
      std::string owner = std::string(work == Work::Append ? "append" : "fold") + std::to_string(k);
      if (k < timed) {
        Clock::duration delay = timed == 1 ? span : span * k / (timed - 1);
        trials.push_back(killedWhileWorking(
            owner, work, [delay](const fs::path&) { std::this_thread::sleep_for(delay); }));
      } else {
        trials.push_back(killedWhileWorking(owner, work, killAsItChanges));
      }
    }

    std::vector<std::string> expected;
    for (int i = 0; i < kQueued; ++i) expected.push_back("r" + std::to_string(i));
    // Read first as the queue, then folded as the next start folds it.
    std::vector<std::vector<std::string>> asQueued;
    std::vector<fs::path> files;
    for (const Trial& trial : trials) {
      asQueued.push_back(idsIn(Value(logs.readActionLogWithDataType(0, trial.owner))));
      EXPECT_TRUE(PropertyListArrayFile(pathOf(trial.owner)).fold()) << trial.owner;
      files.push_back(pathOf(trial.owner));
    }
    std::vector<nxtest::PlistlibReading> byPlistlib = nxtest::readWithPlistlib(files);

    int answered = 0, withNew = 0, withNewUnanswered = 0, intact = 0;
    for (std::size_t k = 0; k < trials.size(); ++k) {
      SCOPED_TRACE(std::string(what) + ", kill " + std::to_string(k));
      std::optional<Value> ours = platform::readPropertyListFile(files[k]);
      ASSERT_TRUE(ours.has_value());
      ASSERT_TRUE(byPlistlib[k].root.has_value()) << byPlistlib[k].error;
      std::vector<std::string> ids = idsIn(*ours);
      EXPECT_EQ(idsIn(*byPlistlib[k].root), ids);
      EXPECT_EQ(asQueued[k], ids);
      EXPECT_FALSE(fs::exists(QueueJournal::pathFor(files[k]))) << "the fold left a journal";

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
        "%s: %d kills (%d spread over %.2f ms, the others as the file or journal changed): %d queues read by "
        "our reader and, folded, by both property-list readers with their 50 entries in order; %d kills "
        "after "
        "the append answered YES; %d queues hold the new entry (%d killed before the answer), %d hold the 50 "
        "alone\n",
        what, kills, timed, std::chrono::duration<double, std::milli>(span).count(), intact, answered,
        withNew, withNewUnanswered, kills - withNew);
  }

  Cloud4GenerateLogClass logs;
};

TEST_F(ActionLogKillTest, AKillAtAnyMomentOfAnAppendLosesNoQueuedEntry) {
  killAndCheck(Work::Append, "append");
}

TEST_F(ActionLogKillTest, AKillAtAnyMomentOfAFoldLosesNoQueuedEntry) {
  killAndCheck(Work::AppendAndFold, "append and fold");
}

}  // namespace
