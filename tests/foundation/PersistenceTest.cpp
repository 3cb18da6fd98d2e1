/*
 * Checks that the storage formats and stores keep what they are given across a write and a fresh
 * read. Property lists must keep data, dates and the integer or double kind of each number, and
 * must read dates from 1900 to 2100 in both XML and binary. JSON must keep integers apart from
 * doubles, and both formats must fail on values or text they cannot take. The shared
 * UserDefaults::standard() and Keychain::shared() are reopened with open() on their own files, so
 * each check reads what really reached disk. They must also set damaged files aside, keep the
 * secret only in the keychain file, and leave files readable by their owner alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SourceTree.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Value;

// Adds nothing to nxtest::TestEnvironment; the tests use its dataDirectory() and the
// AppDirectories beneath it.
class PersistenceTest : public nxtest::TestEnvironment {};

// Shared by the property-list and JSON round trips. It holds integers of both signs, one past 32
// bits (1 << 40 = 1099511627776), a double with a fraction and a whole double 3.0 that must stay a
// double, a bool, non-ASCII text with XML-special characters, nesting and an empty dictionary.
Value sampleDocument() {
  return Value::makeDictionary({
      {"int", 42},
      {"negative", -7},
      {"big", std::int64_t{1} << 40},
      {"double", 72.5},
      {"wholeDouble", 3.0},
      {"flag", true},
      {"text", "血压 ☃ & <tag>"},
      {"list", Value::makeArray({1, "two", Value::makeDictionary({{"three", 3}})})},
      {"empty", Value::makeDictionary()},
  });
}

TEST_F(PersistenceTest, PropertyListRoundTripKeepsDataDatesAndNumberKinds) {
  Value document = sampleDocument();
  // Data and Date are added only here, because toJson refuses a Date (see the JSON test).
  document.set("data", platform::Data{0, 1, 2, 255});
  document.set("date", platform::Date{1434326400});
  auto path = platform::AppDirectories::library() / "sample.plist";
  ASSERT_TRUE(platform::writePropertyListFile(path, document));

  auto loaded = platform::readPropertyListFile(path);
  ASSERT_TRUE(loaded);
  // Equality alone would pass if 3.0 came back as the integer 3, since numbers compare by value
  // across kinds; the isDouble and isInteger checks below catch a changed kind.
  EXPECT_EQ(*loaded, document);
  EXPECT_TRUE((*loaded)["wholeDouble"].isDouble());
  EXPECT_TRUE((*loaded)["int"].isInteger());
  EXPECT_EQ((*loaded)["negative"].integerValue(), -7);
  EXPECT_TRUE((*loaded)["date"].isDate());

  // XML property lists keep whole seconds, as on the phone.
  auto fraction =
      platform::parsePropertyList(*platform::propertyListXml(Value(platform::Date{1434326400.75})));
  // Traced: 1434326400.75 is written to XML and read back as 1434326400, with the .75 dropped.
  EXPECT_EQ(fraction->date().secondsSince1970, 1434326400);
}

// Dates a century either side of 2001, beyond the 32-bit seconds that reach 1932-12-13 .. 2069-01-19.
struct FarDate {
  // Seconds from 1970, negative before it; every entry is a whole second so that XML keeps it
  // exactly.
  double secondsSince1970;
  const char* xmlText;
};
// The 1932 and 2069 entries lie one second outside each end of the 32-bit reach named above. The
// entry -1 must print on the previous day, 23:59:59, rather than at midnight.
const FarDate kFarDates[] = {
    {-2208988800, "1900-01-01T00:00:00Z"}, {-1169176449, "1932-12-13T20:45:51Z"},
    {-1, "1969-12-31T23:59:59Z"},          {3125790848, "2069-01-19T03:14:08Z"},
    {4133980799, "2100-12-31T23:59:59Z"},
};

TEST_F(PersistenceTest, PropertyListDatesKeepTheirValueFrom1900To2100) {
  for (const FarDate& far : kFarDates) {
    SCOPED_TRACE(far.xmlText);
    std::optional<std::string> xml = platform::propertyListXml(Value(platform::Date{far.secondsSince1970}));
    ASSERT_TRUE(xml);
    // The exact XML text is matched, so a wrong calendar or time-zone step shows here even if
    // parsing would undo it.
    EXPECT_NE(xml->find(std::string("<date>") + far.xmlText + "</date>"), std::string::npos) << *xml;
    auto back = platform::parsePropertyList(*xml);
    ASSERT_TRUE(back && back->isDate());
    EXPECT_EQ(back->date().secondsSince1970, far.secondsSince1970);
  }
  // The same dates as another implementation wrote them, in XML and in binary (with a fraction of a second,
  // which binary keeps).
  auto data = platform::sourceTree() / "tests" / "foundation" / "data";
  // These fixtures come from another writer, so they test reading alone, not only agreement with
  // this code's own writer.
  auto xml = platform::readPropertyListFile(data / "dates-xml.plist");
  auto binary = platform::readPropertyListFile(data / "dates-binary.plist");
  ASSERT_TRUE(xml && binary);
  ASSERT_EQ(xml->size(), std::size(kFarDates));
  // The binary file has one entry more than the table: the date with a fraction checked at the
  // end.
  ASSERT_EQ(binary->size(), std::size(kFarDates) + 1);
  for (std::size_t i = 0; i < std::size(kFarDates); ++i) {
    EXPECT_EQ(xml->at(i).date().secondsSince1970, kFarDates[i].secondsSince1970) << kFarDates[i].xmlText;
    EXPECT_EQ(binary->at(i).date().secondsSince1970, kFarDates[i].secondsSince1970) << kFarDates[i].xmlText;
  }
  // Binary keeps the .75 that XML would drop (compare the fraction check in the first test).
  EXPECT_EQ(binary->at(std::size(kFarDates)).date().secondsSince1970, -2164363199.75);
}

TEST_F(PersistenceTest, PropertyListRefusesNullAndReportsDamage) {
  // A null Value has no property-list form, so the whole conversion fails; the key is not silently
  // dropped.
  EXPECT_FALSE(platform::propertyListXml(Value::makeDictionary({{"gap", Value()}})));
  auto path = platform::AppDirectories::library() / "broken.plist";
  // A document cut off inside an unclosed dict.
  std::ofstream(path) << "<?xml version=\"1.0\"?><plist><dict><key>a</key>";
  platform::PropertyListError error;
  // The error pointer is optional; on a parse failure it must carry a non-empty message.
  EXPECT_FALSE(platform::readPropertyListFile(path, &error));
  EXPECT_FALSE(error.message.empty());
  // A missing file fails too, here with no error pointer passed.
  EXPECT_FALSE(platform::readPropertyListFile(platform::AppDirectories::library() / "missing.plist"));
}

TEST_F(PersistenceTest, JsonRoundTripKeepsIntegersApartFromDoubles) {
  Value document = sampleDocument();
  auto text = platform::toJson(document);
  ASSERT_TRUE(text);
  auto parsed = platform::parseJson(*text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, document);
  EXPECT_TRUE((*parsed)["wholeDouble"].isDouble());
  // 2^40 is past the 32-bit range yet still comes back as an integer, not a double.
  EXPECT_TRUE((*parsed)["big"].isInteger());
  EXPECT_NE(text->find("血压"), std::string::npos);

  // A Date has no JSON form, so conversion fails.
  EXPECT_FALSE(platform::toJson(Value::makeDictionary({{"when", platform::Date{0}}})));
  EXPECT_FALSE(platform::parseJson("{\"a\":"));
  // 100000 unclosed array openings must end in failure.
  EXPECT_FALSE(platform::parseJson(std::string(100000, '[')));
  // Passing true gives pretty output: a two-space indent, ": " after keys and no trailing newline.
  EXPECT_EQ(*platform::toJson(Value::makeDictionary({{"a", 1}}), true), "{\n  \"a\": 1\n}");
}

TEST_F(PersistenceTest, DefaultsSurviveAReopenAndKeepAbsentApartFromEmpty) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("BPUnit", "mmHg");
  defaults.setString("Empty", "");
  defaults.setInteger("Count", 3);
  defaults.setBool("Flag", true);
  // The string "YES" reads as true, as Value reads text.
  defaults.setString("VoiceButton", "YES");
  defaults.setString("Gone", "x");
  // A key set and then removed must not come back after the reopen.
  defaults.remove("Gone");

  // Reopening re-reads the file, so every setter above must already have written to disk.
  defaults.open(defaults.file());
  EXPECT_EQ(defaults.string("BPUnit"), "mmHg");
  // An empty string stays present, distinct from a key that is absent.
  EXPECT_EQ(defaults.string("Empty"), "");
  EXPECT_FALSE(defaults.string("Gone"));
  EXPECT_FALSE(defaults.has("Gone"));
  EXPECT_EQ(defaults.integer("Count"), 3);
  // An integer stored with setInteger reads back as the string "3".
  EXPECT_EQ(defaults.string("Count"), "3");
  EXPECT_TRUE(defaults.boolean("Flag"));
  EXPECT_TRUE(defaults.boolean("VoiceButton"));
  EXPECT_FALSE(defaults.boolean("Missing"));
}

TEST_F(PersistenceTest, DamagedDefaultsAreMovedAsideNotLost) {
  auto& defaults = platform::UserDefaults::standard();
  auto file = defaults.file();
  // Overwrites the defaults file with bytes that are not a property list.
  std::ofstream(file) << "not a property list";
  defaults.open(file);
  // The damaged file is not loaded, so the defaults start empty.
  EXPECT_FALSE(defaults.has("anything"));
  int asideCount = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    // Counts the copies set aside next to the file; exactly one means the damaged bytes were kept,
    // not deleted.
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++asideCount;
  }
  EXPECT_EQ(asideCount, 1);
}

TEST_F(PersistenceTest, KeychainSecretIsPrivateAndNowhereElse) {
  const std::string secret = "s3cret-Token-9f8e7d";
  auto& defaults = platform::UserDefaults::standard();
  // Together with the plist written below, this puts files besides the keychain on disk for the
  // scan to search.
  defaults.setString("myCurrentUN", "13800000000");
  ASSERT_TRUE(platform::Keychain::shared().set("cloud.token", "13800000000", secret));
  platform::writePropertyListFile(platform::AppDirectories::library() / "other.plist",
                                  Value::makeDictionary({{"a", 1}}));

  // Reopening from disk proves the secret was written, not only held in memory.
  platform::Keychain::shared().open(platform::AppDirectories::privateData() / "keychain.plist");
  EXPECT_EQ(platform::Keychain::shared().get("cloud.token", "13800000000"), secret);
  // Lookups are keyed by service and account; another account finds nothing.
  EXPECT_FALSE(platform::Keychain::shared().get("cloud.token", "someone else"));

  auto keychainFile = platform::AppDirectories::privateData() / "keychain.plist";
  struct stat info {};
  ASSERT_EQ(::stat(keychainFile.c_str(), &info), 0);
  // Only the permission bits are compared; the file must be readable and writable by its owner
  // alone (0600).
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Every other regular file under the data directory must lack the secret's bytes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDirectory())) {
    if (!entry.is_regular_file() || entry.path() == keychainFile) continue;
    auto bytes = platform::readTextFile(entry.path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find(secret), std::string::npos) << entry.path();
  }

  // remove reports true for an entry that existed, and get then finds nothing.
  EXPECT_TRUE(platform::Keychain::shared().remove("cloud.token", "13800000000"));
  EXPECT_FALSE(platform::Keychain::shared().get("cloud.token", "13800000000"));
}

// A secret stored again unchanged is not written again (each write syncs), unless the last write failed:
// then the file may lack it, and storing it again must write.
TEST_F(PersistenceTest, KeychainWritesAnUnchangedSecretOnlyAfterAFailedWrite) {
  auto& keychain = platform::Keychain::shared();
  auto file = platform::AppDirectories::privateData() / "keychain.plist";
  keychain.open(file);
  // A folder where the file belongs fails the write.
  std::filesystem::create_directory(file);
  EXPECT_FALSE(keychain.set("cloud.token", "13800000000", "first"));

  // Once the directory is gone, the same secret "first" must be written, because the last write
  // failed.
  std::filesystem::remove(file);
  EXPECT_TRUE(keychain.set("cloud.token", "13800000000", "first"));
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  ASSERT_TRUE(keychain.set("cloud.token", "13800000000", "second"));
  // Sets the modification time back an hour, so any rewrite would show as a changed time.
  auto backdated = std::filesystem::last_write_time(file) - std::chrono::hours(1);
  std::filesystem::last_write_time(file, backdated);
  // Storing the unchanged "second" still reports success but leaves the file untouched: its time
  // is still the backdated one.
  EXPECT_TRUE(keychain.set("cloud.token", "13800000000", "second"));
  EXPECT_EQ(std::filesystem::last_write_time(file), backdated);

  // Reopening confirms that "second" is what the file holds.
  keychain.open(file);
  EXPECT_EQ(keychain.get("cloud.token", "13800000000"), "second");
}

// A file found readable by others ends its owner's alone whichever road takes it: kept aside when it does not
// read, or written anew.
TEST_F(PersistenceTest, FilesKeptAsideOrWrittenAreTheOwnersAloneWhateverTheirMode) {
  auto& defaults = platform::UserDefaults::standard();
  auto& keychain = platform::Keychain::shared();
  const std::filesystem::path defaultsFile = defaults.file();
  const std::filesystem::path keychainFile = platform::AppDirectories::privateData() / "keychain.plist";
  // A valid property list, so that the "written" cases load it and then write the file again.
  const std::string readable = *platform::propertyListXml(Value::makeDictionary({{"a", 1}}));
  // Each case names a file, the bytes it starts with (mode 0644) and the action that must leave it
  // at 0600.
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::string bytes;
    std::function<void()> use;
  };
  for (const Case& c : {
           Case{"user defaults that do not read, kept aside", defaultsFile, "garbage",
                [&] { defaults.open(defaultsFile); }},
           Case{"a keychain that does not read, kept aside", keychainFile, "garbage",
                [&] { keychain.open(keychainFile); }},
           Case{"user defaults written", defaultsFile, readable,
                [&] {
                  defaults.open(defaultsFile);
                  defaults.setString("k", "v");
                }},
           Case{"a keychain written", keychainFile, readable,
                [&] {
                  keychain.open(keychainFile);
                  EXPECT_TRUE(keychain.set("service", "account", "secret"));
                }},
       }) {
    SCOPED_TRACE(c.what);
    // The file and every copy of it kept aside.
    auto ownFiles = [&c] {
      std::vector<std::filesystem::path> found;
      for (const auto& entry : std::filesystem::directory_iterator(c.file.parent_path()))
        if (entry.path().filename().string().starts_with(c.file.filename().string()))
          found.push_back(entry.path());
      return found;
    };
    // Both files are reused across cases, so copies left by earlier cases are removed first.
    for (const std::filesystem::path& earlier : ownFiles()) std::filesystem::remove(earlier);
    // Mode 0644 makes the file readable by group and others, the state each case starts from.
    ASSERT_TRUE(platform::writeFileAtomically(c.file, c.bytes, 0644));
    c.use();
    // Each remaining file, whether a copy set aside or the file written anew, must be exactly
    // owner read and write.
    for (const std::filesystem::path& file : ownFiles())
      EXPECT_EQ(std::filesystem::status(file).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << file;
  }
}

}  // namespace
