// How a queue reads its journal after a process was killed or the disk damaged it. A record a kill cut short
// was never answered for: it is left out and the next record takes its place. Damage costs only the bytes it
// hit: they are copied aside before anything writes over them, and every record around them that checks is
// read, applied to what can be read of the queue's file (a file that holds no array beside its journal is
// kept aside alone). A fold cut short after it put the file in place keeps the records written since it
// began, and a journal beside a file it does not build on applies only the changes the file lacks. A record
// that is no array, written over a queue with a journal and killed, leaves the queue or the record, and a
// queue removed and killed reads whole or not at all. Whatever the queue writes or keeps aside is its owner's
// alone.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "Cloud4Function/actionlog/files/ContentHash.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/QueueEntries.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;
using Kind = QueueJournal::Record::Kind;

std::vector<std::uint64_t> hashesOf(const Array& entries) {
  std::vector<std::uint64_t> hashes;
  for (const QueueEntry& entry : NewEntries::of(entries)->placedAt(0, false)) hashes.push_back(entry.hash);
  return hashes;
}

QueueDigest digestOf(const Array& entries) {
  QueueDigest digest;
  for (std::uint64_t hash : hashesOf(entries)) digest.add(hash);
  return digest;
}

std::string appendOf(const Array& entries) {
  return QueueJournal::appendRecord(*NewEntries::of(entries), "").bytes;
}

// The cloud took these, the queue's first entries.
std::string trimOf(const Array& entries) {
  return QueueJournal::frontRecord(Kind::RemoveFirst, hashesOf(entries));
}

// A trim as journals written before trims named their entries hold it: the count alone.
std::string countOnlyTrim(std::uint64_t count) {
  std::string record;
  auto put = [&record](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) record += static_cast<char>(value >> (8 * i));
  };
  put(8, 8);
  put(static_cast<std::uint32_t>(Kind::RemoveFirst), 4);
  put(count, 8);
  put(contentHash(record), 8);
  return record;
}

std::string rotationOf(const Array& entries) {
  return QueueJournal::frontRecord(Kind::MoveFirstToEnd, hashesOf(entries));
}

std::string flipped(std::string bytes, std::size_t at, char bits = 0x20) {
  bytes[at] ^= bits;
  return bytes;
}

// A queue file and its journal as found, what the queue reads from them, and the bytes kept aside.
struct FoundQueue {
  const char* what;
  std::string file;
  std::string journal;
  Array queue;
  std::vector<std::string> kept;
};

// Forks a child that does `work` traced by this process and kills it as its `call`-th system call returns.
// True when it was killed, false when the work ended first; nullopt when the child could not be traced.
std::optional<bool> killedAsSystemCallReturns(int call, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
    ::raise(SIGSTOP);
    work();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return std::nullopt;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  // The child stops as it enters each system call and as it leaves it; other stops are signals it received,
  // passed on.
  bool inCall = false;
  int signal = 0;
  for (int returned = 0; returned < call;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0 || ::waitpid(child, &status, 0) != child)
      return std::nullopt;
    if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
    const bool atSystemCall = WSTOPSIG(status) == (SIGTRAP | 0x80);
    signal = atSystemCall ? 0 : WSTOPSIG(status);
    if (!atSystemCall) continue;
    returned += inCall;
    inCall = !inCall;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return true;
}

// A property list that reads whole but is no queue.
std::string dictionaryFile() {
  return *platform::propertyListXml(Value::makeDictionary({{"a", "b"}}));
}

class QueueJournalTest : public nxtest::TestEnvironment {
 protected:
  fs::path path() const { return platform::AppDirectories::library() / "queue.plist"; }
  fs::path journal() const { return QueueJournal::pathFor(path()); }
  static std::string fileOf(const Array& entries) { return *platform::propertyListXml(Value(entries)); }
  // No file at all for nullopt: a queue made by appends and not yet folded.
  void startWith(const std::optional<std::string>& file, const std::string& journalBytes) {
    fs::remove_all(platform::AppDirectories::library());
    if (file) {
      ASSERT_TRUE(platform::writeFileAtomically(path(), *file));
    }
    ASSERT_TRUE(platform::writeFileAtomically(journal(), journalBytes));
  }
  // The bytes of every file kept aside, sorted; each must be readable by its owner alone.
  std::vector<std::string> keptAside() const {
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(path().parent_path())) {
      if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
      EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
      kept.push_back(platform::readTextFile(entry.path()).value_or("<unreadable>"));
    }
    std::sort(kept.begin(), kept.end());
    return kept;
  }
  // Returns when the file or the journal is not what it was, or after a second.
  void waitForAChange() const {
    auto look = [](const fs::path& file) {
      struct stat now {};
      if (::stat(file.c_str(), &now) != 0) return std::array<std::int64_t, 4>{-1, 0, 0, 0};
      return std::array<std::int64_t, 4>{static_cast<std::int64_t>(now.st_ino), now.st_size,
                                         now.st_mtim.tv_sec, now.st_mtim.tv_nsec};
    };
    const auto fileBefore = look(path()), journalBefore = look(journal());
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
         std::chrono::steady_clock::now() < until;)
      if (look(path()) != fileBefore || look(journal()) != journalBefore) return;
  }
  // As the application's next start finds the folder.
  void restart() {
    runUntilIdle();  // a fold an append asked for
    ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  }
};

TEST_F(QueueJournalTest, AKilledWriteIsLeftOutAndDamageCostsOnlyTheBytesItHit) {
  const std::string file = fileOf({"a", "b"});
  const std::string header = QueueJournal::header(digestOf({"a", "b"}));
  const std::string addC = appendOf({"c"}), addD = appendOf({"d"}), addE = appendOf({"e"});
  std::string unflushedD = addD;
  std::fill(unflushedD.begin() + static_cast<std::ptrdiff_t>(addD.size() / 2), unflushedD.end(), '\0');
  const std::string damagedC = flipped(addC, addC.size() / 2), damagedD = flipped(addD, addD.size() / 2);
  // A length field's low byte changed, and one whose length now runs far past the journal's end as a cut
  // record's does.
  const std::string shorterD = flipped(addD, 0, 0x04), longerD = flipped(addD, 3, 0x01);
  const std::string damagedHeader = flipped(header, 10, 0x01);
  const std::string damagedTrimA = flipped(trimOf({"a"}), 14);
  std::string damagedFile = file;
  damagedFile.replace(damagedFile.find("<string>a"), 9, "<strng>a");
  const std::string textFile = *platform::propertyListXml(Value("a"));
  for (const FoundQueue& c : {
           FoundQueue{"whole records", file, header + addC + trimOf({"a"}) + addD, {"b", "c", "d"}, {}},
           FoundQueue{"an older journal's trim by its count",
                      file,
                      header + addC + countOnlyTrim(1) + addD,
                      {"b", "c", "d"},
                      {}},
           FoundQueue{"the last record cut short",
                      file,
                      header + addC + addD.substr(0, addD.size() - 3),
                      {"a", "b", "c"},
                      {}},
           FoundQueue{"only the last record's length written",
                      file,
                      header + addC + addD.substr(0, 5),
                      {"a", "b", "c"},
                      {}},
           FoundQueue{"the last record's flush never finished",
                      file,
                      header + addC + unflushedD,
                      {"a", "b", "c"},
                      {}},
           FoundQueue{"the journal's making cut short", file, header.substr(0, 11), {"a", "b"}, {}},
           FoundQueue{"a byte flipped in the last record",
                      file,
                      header + addC + damagedD,
                      {"a", "b", "c"},
                      {damagedD}},
           // The cloud took a, b and c: d, queued after c, stays.
           FoundQueue{"a byte flipped in a middle record",
                      file,
                      header + damagedC + addD + trimOf({"a", "b", "c"}),
                      {"d"},
                      {damagedC}},
           FoundQueue{"a byte flipped in a middle record's length",
                      file,
                      header + addC + shorterD + addE,
                      {"a", "b", "c", "e"},
                      {shorterD}},
           FoundQueue{"a byte flipped in a middle record's length, making it run past the end",
                      file,
                      header + addC + longerD + addE,
                      {"a", "b", "c", "e"},
                      {longerD}},
           FoundQueue{"a byte flipped in the last record's length, making it run past the end",
                      file,
                      header + addC + longerD,
                      {"a", "b", "c"},
                      {longerD}},
           // The rotation moves b, the entry it named, whatever the lost trim did.
           FoundQueue{"a byte flipped in a trim before a rotation",
                      file,
                      header + addC + damagedTrimA +
                          QueueJournal::frontRecord(Kind::MoveFirstToEnd, hashesOf({"b"})),
                      {"a", "c", "b"},
                      {damagedTrimA}},
           FoundQueue{"a byte flipped in the header",
                      file,
                      damagedHeader + addC + addD,
                      {"a", "b", "c", "d"},
                      {damagedHeader}},
           FoundQueue{"a header naming other entries than the file holds",
                      file,
                      QueueJournal::header(digestOf({"x"})) + addC + trimOf({"a"}),
                      {"b", "c"},
                      {}},
           FoundQueue{"a damaged file with an intact journal",
                      damagedFile,
                      header + addC + trimOf({"a"}) + addD,
                      {"c", "d"},
                      {damagedFile}},
           FoundQueue{"a file whose root is a dictionary, with an intact journal",
                      dictionaryFile(),
                      header + addC + trimOf({"a"}) + addD,
                      {"c", "d"},
                      {dictionaryFile()}},
           FoundQueue{"a file whose root is a text, with an intact journal",
                      textFile,
                      header + addC + addD,
                      {"c", "d"},
                      {textFile}},
       }) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> kept = c.kept;
    std::sort(kept.begin(), kept.end());
    Array after = c.queue;
    after.push_back("n");
    startWith(c.file, c.journal);

    EXPECT_EQ(PropertyListArrayFile(path()).read(), c.queue);
    EXPECT_EQ(keptAside(), kept);
    restart();
    EXPECT_EQ(PropertyListArrayFile(path()).read(), c.queue) << "read again";
    EXPECT_EQ(keptAside(), kept) << "kept twice";

    // The next record goes where an unfinished one was, never over kept bytes; the queue goes on.
    ASSERT_TRUE(PropertyListArrayFile(path()).append({"n"}));
    restart();
    EXPECT_EQ(PropertyListArrayFile(path()).read(), after);
    EXPECT_EQ(keptAside(), kept);
    ASSERT_TRUE(PropertyListArrayFile(path()).fold());
    EXPECT_EQ(platform::readPropertyListFile(path()), Value(after));
    EXPECT_FALSE(fs::exists(journal()));
  }
}

// The fold wrote its mark and put the new file in place, then the process was killed before the new
// journal: the records written while it copied (after the mark's `covered`) are still owed, and damage among
// them costs only itself.
TEST_F(QueueJournalTest, AFoldCutShortAfterItsFileKeepsTheRecordsWrittenMeanwhile) {
  const std::string folded = QueueJournal::header(digestOf({"a", "b"})) + appendOf({"c"});
  const Array foldedQueue = {"a", "b", "c"};
  const std::string mark = QueueJournal::foldedIntoRecord(digestOf(foldedQueue), folded.size());
  const std::string damagedD = flipped(appendOf({"d"}), appendOf({"d"}).size() / 2);
  struct Case {
    const char* what;
    std::string meanwhile;
    Array queue;
    std::vector<std::string> kept;
  };
  for (const Case& c : {
           Case{"whole", appendOf({"d"}) + trimOf({"a"}), {"b", "c", "d"}, {}},
           Case{"one of them damaged",
                damagedD + appendOf({"e"}) + trimOf({"a"}),
                {"b", "c", "e"},
                {damagedD}},
       }) {
    SCOPED_TRACE(c.what);
    startWith(fileOf(foldedQueue), folded + c.meanwhile + mark);

    PropertyListArrayFile file(path());
    EXPECT_EQ(file.read(), c.queue);
    EXPECT_EQ(keptAside(), c.kept);
    ASSERT_TRUE(file.fold());
    EXPECT_EQ(platform::readPropertyListFile(path()), Value(c.queue));
  }
}

// A journal beside a file it does not build on, without the mark of the fold that made the file: copied back
// beside the file it was folded into, or its mark lost. What the file holds already is neither queued again
// nor taken away, whatever repeats the queue holds, a trim or a rotation acts on the entries it names, and
// what the file lacks is queued.
TEST_F(QueueJournalTest, AJournalBesideTheFileItWasFoldedIntoQueuesOnlyWhatTheFileLacks) {
  const std::string fromA = QueueJournal::header(digestOf({"a"}));
  const std::string fromNothing = QueueJournal::header(digestOf({}));
  // Folded after c; d and the trim came while the fold copied, and the fold's mark after them was damaged.
  const std::string foldedAfterC = fromA + appendOf({"b"}) + appendOf({"c"});
  const std::string lostMark =
      flipped(QueueJournal::foldedIntoRecord(digestOf({"a", "b", "c"}), foldedAfterC.size()), 20);
  // The same change queued twice (x), and the cloud took the first: the file holds the one that stayed.
  const std::string xQueuedTwice =
      QueueJournal::header(digestOf({"x"})) + appendOf({"y"}) + appendOf({"x"}) + trimOf({"x"});
  const std::string xQueuedTwiceLostMark =
      flipped(QueueJournal::foldedIntoRecord(digestOf({"y", "x"}), xQueuedTwice.size()), 20);
  struct Case {
    const char* what;
    Array file;
    std::string journal;
    Array queue;
    std::vector<std::string> kept = {};
    const char* movedFrom = nullptr;  // a file whose entries the journal queued, still there
  };
  for (const Case& c : {
           Case{"copied back beside its fold",
                {"b", "c"},
                fromA + appendOf({"b"}) + appendOf({"c"}) + trimOf({"a"}),
                {"b", "c"}},
           Case{"an append of several entries",
                {"a", "b", "c"},
                fromA + appendOf({"b", "c"}),
                {"a", "b", "c"}},
           // The cloud took a and b before the fold: of the append, the file holds c alone.
           Case{"an append the file holds in part",
                {"c"},
                fromA + appendOf({"b", "c"}) + trimOf({"a", "b"}),
                {"c"}},
           Case{"an entry queued again after the cloud took it",
                {"x"},
                fromNothing + appendOf({"x"}) + trimOf({"x"}) + appendOf({"x"}),
                {"x"}},
           Case{"a rotation",
                {"b", "a"},
                fromNothing + appendOf({"a"}) + appendOf({"b"}) + rotationOf({"a"}),
                {"b", "a"}},
           Case{"its fold's mark lost",
                {"a", "b", "c"},
                foldedAfterC + appendOf({"d"}) + trimOf({"a"}) + lostMark,
                {"b", "c", "d"},
                {lostMark}},
           Case{"entries moved from a file that is still there",
                {"p"},
                fromNothing + QueueJournal::appendRecord(*NewEntries::of({"p"}), "older.plist").bytes,
                {"p"},
                {},
                "older.plist"},
           Case{"an entry queued twice, the first taken", {"y", "x"}, xQueuedTwice, {"y", "x"}},
           Case{"an entry queued again, taken with the one before",
                {"x"},
                QueueJournal::header(digestOf({"a", "x"})) + appendOf({"x"}) + trimOf({"a", "x"}),
                {"x"}},
           Case{"one of two equal entries taken",
                {"x"},
                QueueJournal::header(digestOf({"x", "x"})) + trimOf({"x"}),
                {"x"}},
           Case{"an entry queued twice, the first taken, its fold's mark lost",
                {"y", "x"},
                xQueuedTwice + xQueuedTwiceLostMark,
                {"y", "x"},
                {xQueuedTwiceLostMark}},
           // x came a third time while the fold copied.
           Case{"an entry queued twice, the first taken, and again after the fold",
                {"y", "x"},
                xQueuedTwice + appendOf({"x"}) + xQueuedTwiceLostMark,
                {"y", "x", "x"},
                {xQueuedTwiceLostMark}},
       }) {
    SCOPED_TRACE(c.what);
    startWith(fileOf(c.file), c.journal);
    const fs::path moved = path().parent_path() / (c.movedFrom ? c.movedFrom : "");
    if (c.movedFrom) {
      ASSERT_TRUE(platform::writeFileAtomically(moved, "older"));
    }

    EXPECT_EQ(PropertyListArrayFile(path()).read(), c.queue);
    EXPECT_EQ(keptAside(), c.kept);
    restart();
    EXPECT_EQ(PropertyListArrayFile(path()).read(), c.queue) << "read again";
    EXPECT_EQ(keptAside(), c.kept) << "kept twice";
    // Found again after a kill, the moved file is known to be queued already.
    if (c.movedFrom) {
      EXPECT_TRUE(PropertyListArrayFile(path()).finishMoveFrom(moved));
    }
    ASSERT_TRUE(PropertyListArrayFile(path()).fold());
    EXPECT_EQ(platform::readPropertyListFile(path()), Value(c.queue));
  }
}

// A process killed while it mends a queue (its file kept aside, its journal written anew to build on what
// the file holds) leaves a queue that the next start reads the same: nothing lost, nothing queued twice.
TEST_F(QueueJournalTest, AKillWhileAQueueIsMendedLosesAndRepeatsNothing) {
  constexpr int kKills = 16;
  const std::string fromA = QueueJournal::header(digestOf({"a"}));
  for (const FoundQueue& c : {
           FoundQueue{"a file whose root is a dictionary",
                      dictionaryFile(),
                      fromA + appendOf({"b"}) + appendOf({"c"}),
                      {"b", "c"},
                      {dictionaryFile()}},
           FoundQueue{"a journal copied back beside its fold",
                      fileOf({"a", "b", "c"}),
                      fromA + appendOf({"b"}) + appendOf({"c"}) + appendOf({"d"}),
                      {"a", "b", "c", "d"},
                      {}},
       }) {
    // How long the mending and the fold after it take here.
    startWith(c.file, c.journal);
    const auto started = std::chrono::steady_clock::now();
    PropertyListArrayFile(path()).fold();
    const auto span = (std::chrono::steady_clock::now() - started) * 5 / 4;

    for (int kill = 0; kill < kKills; ++kill) {
      SCOPED_TRACE(std::string(c.what) + ", kill " + std::to_string(kill));
      restart();
      startWith(c.file, c.journal);
      int channel[2];
      ASSERT_EQ(::pipe2(channel, O_CLOEXEC), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        char mark = 's';
        if (::write(channel[1], &mark, 1) != 1) ::_exit(1);
        PropertyListArrayFile(path()).fold();
        ::_exit(0);
      }
      ::close(channel[1]);
      char mark = 0;
      EXPECT_EQ(::read(channel[0], &mark, 1), 1);
      ::close(channel[0]);
      // Half the kills spread over the work, the others as soon as the file or the journal changes.
      if (kill % 2 == 0)
        std::this_thread::sleep_for(span * kill / kKills);
      else
        waitForAChange();
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);

      restart();
      EXPECT_EQ(PropertyListArrayFile(path()).read(), c.queue);
      EXPECT_EQ(keptAside(), c.kept);
      ASSERT_TRUE(PropertyListArrayFile(path()).fold());
      EXPECT_EQ(platform::readPropertyListFile(path()), Value(c.queue));
    }
  }
}

// A sync file's single record written over a queue that has a journal, by a child killed as each of the
// system calls it makes returns: every moment at which what it left on disk can differ. The next start reads
// the queue as it was, or the record alone; never the journal's records without their file, and nothing is
// kept aside as damaged.
TEST_F(QueueJournalTest, ARecordWrittenOverAQueueReadsAsTheQueueOrTheRecordAfterAKillAtAnySystemCall) {
  const Value record = Value::makeDictionary({{"Record", "new"}});
  const Value queue(Array{"b", "c"});
  int queueRead = 0, recordRead = 0;
  for (int call = 1;; ++call) {
    SCOPED_TRACE("killed as system call " + std::to_string(call) + " returned");
    restart();
    startWith(fileOf({"a", "b"}),
              QueueJournal::header(digestOf({"a", "b"})) + appendOf({"c"}) + trimOf({"a"}));
    const std::optional<bool> killed =
        killedAsSystemCallReturns(call, [this, &record] { PropertyListArrayFile(path()).replace(record); });
    ASSERT_TRUE(killed.has_value()) << "the child could not be traced";

    restart();
    const std::optional<Value> root = PropertyListArrayFile(path()).readRoot();
    queueRead += root == queue;
    recordRead += root == record;
    EXPECT_TRUE(root == queue || root == record) << (root ? root->description() : "nothing");
    EXPECT_EQ(keptAside(), std::vector<std::string>{});
    if (!*killed) break;
  }
  EXPECT_GT(queueRead, 0);
  EXPECT_GT(recordRead, 1) << "kills after the record was in place";
}

// A queue removed (with the account's caches) by a child killed as each of the system calls it makes
// returns: the next start reads the whole queue as it was, or none at all. Never the file without its
// journal's records, which would bring back entries the cloud already took and lose those appended since the
// file was written whole.
TEST_F(QueueJournalTest, ARemovedQueueReadsWholeOrNotAtAllAfterAKillAtAnySystemCall) {
  const std::string fromAB = QueueJournal::header(digestOf({"a", "b"}));
  const std::string fromNothing = QueueJournal::header(digestOf({}));
  // An older file whose entries the journal queued, still there: found again, its entries would be queued
  // again.
  const std::string moved = "older.plist";
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::string journal;
    Array queue;
    bool movedIn = false;
  };
  for (const Case& c : {
           Case{"a journal that trims and appends",
                fileOf({"a", "b"}),
                fromAB + appendOf({"c"}) + trimOf({"a"}) + appendOf({"d"}),
                {"b", "c", "d"}},
           Case{"repeated entries, the cloud's among them",
                fileOf({"a", "b", "b"}),
                QueueJournal::header(digestOf({"a", "b", "b"})) + trimOf({"a", "b"}) + appendOf({"a"}) +
                    appendOf({"b"}),
                {"b", "a", "b"}},
           Case{"an empty file and its journal",
                fileOf({}),
                fromNothing + appendOf({"a", "b"}) + trimOf({"a"}),
                {"b"}},
           Case{"a journal without a file yet",
                std::nullopt,
                fromNothing + appendOf({"a", "b"}) + trimOf({"a"}),
                {"b"}},
           Case{"a journal naming a file whose entries it queued",
                fileOf({"a", "b"}),
                fromAB + trimOf({"a"}) + QueueJournal::appendRecord(*NewEntries::of({"c"}), moved).bytes,
                {"b", "c"},
                true},
       }) {
    int wholeRead = 0, noneRead = 0;
    for (int call = 1;; ++call) {
      SCOPED_TRACE(std::string(c.what) + ", killed as system call " + std::to_string(call) + " returned");
      restart();
      startWith(c.file, c.journal);
      if (c.movedIn) {
        ASSERT_TRUE(platform::writeFileAtomically(path().parent_path() / moved, fileOf({"c"})));
      }
      const std::optional<bool> killed =
          killedAsSystemCallReturns(call, [this] { PropertyListArrayFile(path()).remove(); });
      ASSERT_TRUE(killed.has_value()) << "the child could not be traced";

      restart();
      const std::optional<Array> read = PropertyListArrayFile(path()).read();
      wholeRead += read == c.queue;
      const bool none = !read || read->empty();
      noneRead += none;
      EXPECT_TRUE(read == c.queue || none) << (read ? Value(*read).description() : "");
      if (none) {
        EXPECT_FALSE(fs::exists(path().parent_path() / moved)) << "its entries would be queued again";
      }
      EXPECT_EQ(keptAside(), std::vector<std::string>{});
      if (*killed) continue;
      for (const auto& left : fs::directory_iterator(path().parent_path()))
        EXPECT_FALSE(left.is_regular_file()) << left.path() << " is left after the removal";
      break;
    }
    EXPECT_GT(wholeRead, 0) << c.what;
    EXPECT_GT(noneRead, 0) << c.what;
  }
}

// Every file the queue writes, moves or keeps aside ends readable and writable by its owner alone, whatever
// mode it was found with or the umask gave it, and every folder it makes is its owner's alone.
TEST_F(QueueJournalTest, EveryFileTheQueueWritesOrKeepsAsideIsTheOwnersAlone) {
  // As another program or an earlier build may leave a file: readable by everyone.
  auto found = [](const fs::path& at, const std::string& bytes) {
    ASSERT_TRUE(platform::writeFileAtomically(at, bytes, 0644));
  };
  const std::string fromA = QueueJournal::header(digestOf({"a"}));
  // Met first, so that no fold follows the append and takes the journal away.
  auto append = [this] {
    PropertyListArrayFile file(path());
    file.count();
    EXPECT_TRUE(file.append({"n"}));
  };
  auto read = [this] { PropertyListArrayFile(path()).read(); };
  struct Case {
    const char* what;
    std::function<void()> find;
    std::function<void()> use;
  };
  for (const Case& c : {
           Case{"a damaged file, kept aside", [&] { found(path(), "garbage"); }, read},
           Case{"a file holding another root, kept aside by an append",
                [&] { found(path(), dictionaryFile()); }, append},
           Case{"a file holding another root beside a journal, kept aside",
                [&] {
                  found(path(), dictionaryFile());
                  found(journal(), fromA + appendOf({"b"}));
                },
                read},
           Case{"a journal that is not one, kept aside",
                [&] {
                  ASSERT_TRUE(platform::writeFileAtomically(path(), fileOf({"a"})));
                  found(journal(), std::string(40, 'x'));
                },
                read},
           Case{"a journal appended to",
                [&] {
                  ASSERT_TRUE(platform::writeFileAtomically(path(), fileOf({"a"})));
                  found(journal(), fromA + appendOf({"b"}));
                },
                append},
           Case{"a journal begun under a umask that takes the owner's bits", [] {},
                [&] {
                  const mode_t before = ::umask(0277);
                  append();
                  ::umask(before);
                }},
           Case{"a queue written whole into a folder it makes", [] {},
                [&] {
                  EXPECT_TRUE(PropertyListArrayFile(path().parent_path() / "New" / "queue.plist")
                                  .replace(Value(Array{"a"})));
                }},
       }) {
    SCOPED_TRACE(c.what);
    fs::remove_all(platform::AppDirectories::library());
    c.find();
    c.use();
    runUntilIdle();
    for (const auto& entry : fs::recursive_directory_iterator(platform::AppDirectories::library()))
      EXPECT_EQ(entry.status().permissions(),
                entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write)
          << entry.path();
  }
}

}  // namespace
