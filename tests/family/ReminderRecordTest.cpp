// The reminder configuration record: what opening a member's reminder list sends to the cloud and how the
// configuration read back is kept, end to end against the loopback cloud, and the storing rules case by case.

#include <gmock/gmock.h>

#include "family/reminders/screens/MemberRemindViewController.h"
#include "platform/ui/tables/TableView.h"
#include "store/model/MeasureRemind.h"
#include "tests/Cloud4Function/support/ExpectedForm.h"
#include "tests/family/ReminderFixture.h"

namespace {

using familytest::kDeviceId;
using nxtest::jsonField;
using platform::Value;

// This is the upload text the delete request must carry when the list opens. The first test
// expects it in UploadData, whatever reminders the cloud holds.
constexpr char kSample[] =
    R"({"MeasureRemind":[{"Days":"12345","Model":"repeat","Remark":"I Love You!","RemindTS":1456321431,)"
    R"("RemindTime":2000}]})";

// A stored reminder as one line: id, days, model, remark, moment (seconds) and time.
std::string describe(const MeasureRemind& row) {
  // Every absent field prints as "-". In the expected lines, a row built from a reply without Days
  // shows an empty days part (two spaces), where a row made locally shows "-".
  std::optional<platform::Date> moment = row.remindTS();
  return row.remindID().value_or("-") + " " + row.days().value_or("-") + " " + row.model().value_or("-") +
         " " + row.remark().value_or("-") + " " +
         (moment ? std::to_string(static_cast<long long>(moment->secondsSince1970)) : "-") + " " +
         (row.remindTime().isNull() ? "-" : row.remindTime().stringValue());
}

std::vector<std::string> describe(const std::vector<std::shared_ptr<MeasureRemind>>& rows) {
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(describe(*row));
  // Sorting makes the comparison independent of the order the store returns rows in. Equal lines
  // are all kept, so a duplicate row still shows up as a second entry.
  std::sort(lines.begin(), lines.end());
  return lines;
}

class ReminderRecordTest : public familytest::ReminderFixture {
 protected:
  // The member's reminder list, opened from the picker as a person opens it.
  std::shared_ptr<MemberRemindViewController> openMembersList() {
    auto picker = openPicker();
    driver.tap(*picker->remindFamilyMemberTable()->cellForRowAtIndexPath({0, 0}));
    driver.settle();
    return top<MemberRemindViewController>();
  }
  cloudsim::SimForm lastRequest(const std::string& word) const {
    auto requests = sim->requestsFor(word);
    // Returns an empty form instead of calling back() on an empty list, so a request that was
    // never sent fails the field checks rather than reading past the vector.
    return requests.empty() ? cloudsim::SimForm() : requests.back().form;
  }
  std::vector<nxtest::FormField> memberIdentity(std::vector<nxtest::FormField> more) const {
    // These are the fields every request for the member carries before its own: her GUID as Un,
    // the access token stored under the decimal text of her cloud serial number, and the device id
    // and type. The fields in more are appended after them.
    std::vector<nxtest::FormField> fields = {
        {"Un", member->memberGUID().value()},
        {"VerifyToken", CloudTokenStore::accessToken(std::to_string(*member->memberCloudSerialNumber()))},
        {"mDeviceId", kDeviceId},
        {"DeviceType", "KA50"}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  }
};

TEST_F(ReminderRecordTest, OpeningAMembersListSendsTheSampleAndKeepsHerRemindersReadBackFromTheCloud) {
  // Days is seeded as a number, to check that it comes back as digit text.
  sim->store().addItem(*member->memberCloudSerialNumber(), "measureRemind",
                       {{"mDeviceId", kDeviceId},
                        {"RemindID", "R1"},
                        {"Days", 12345},
                        {"Model", "repeat"},
                        {"Remark", "早上量血压"},
                        {"RemindTS", 1456321431},
                        {"RemindTime", 2000}});
  openMembersList();
  runUntilIdle();

  // Opening the list sends the fixed sample, not the seeded reminder, with the delete operation.
  // It then asks for the reminders. Each form is the identity fields plus its own.
  nxtest::expectForm(lastRequest("setDeviceConfig"),
                     memberIdentity({{"OperateFlag", "DeleteRemind"}, jsonField("UploadData", kSample)}));
  // The queue number is pinned per operation: 33 for the delete and 44 for the read below.
  EXPECT_EQ(lastRequest("setDeviceConfig").at("QueueNum"), "33");
  nxtest::expectForm(lastRequest("getDeviceConfig"), memberIdentity({{"OperateFlag", "getMeasureRemind"}}));
  EXPECT_EQ(lastRequest("getDeviceConfig").at("QueueNum"), "44");
  // The cloud answered the moment as text in its own time; it is read in the device's zone (Shanghai too).
  EXPECT_THAT(describe(member->measureRemind()),
              ::testing::ElementsAre("R1 12345 repeat 早上量血压 1456321431 2000"));
  EXPECT_TRUE(holder->measureRemind().empty());
}

TEST_F(ReminderRecordTest, AReplyArrivingAfterTheListClosedIsKeptAllTheSame) {
  sim->store().addItem(*member->memberCloudSerialNumber(), "measureRemind",
                       {{"mDeviceId", kDeviceId}, {"RemindID", "R7"}, {"Model", "once"}});
  auto list = openMembersList();
  // Going back closes the list before runUntilIdle lets the reply arrive, so the reply is stored
  // after the controller has left the screen.
  list->back();
  driver.settle();
  runUntilIdle();
  EXPECT_THAT(describe(member->measureRemind()), ::testing::ElementsAre("R7  once - - -"));
}

TEST_F(ReminderRecordTest, NothingIsSentWhileNoMonitorIsSet) {
  // With an empty device id setting, the list still shows three rows, but neither request goes
  // out.
  platform::Configuration::shared().set(reminders::kDeviceIdSetting, "");
  auto list = openMembersList();
  runUntilIdle();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->alarmTableView()->numberOfRowsInSection(0), 3);
  EXPECT_TRUE(sim->requestsFor("setDeviceConfig").empty());
  EXPECT_TRUE(sim->requestsFor("getDeviceConfig").empty());
}

TEST_F(ReminderRecordTest, AReplyIsKeptUnderThePersonItNamesByTheseRules) {
  // storeRemindersReadBack is called directly with built replies and no cloud, so each storing
  // rule is checked on its own.
  auto context = StoreStack::shared().managedObjectContext();
  // Stores a row under the member with only an id and a remark, saving at once. An ASSERT failing
  // here leaves only the lambda, not the test.
  auto keep = [&](const std::string& id, const std::string& remark) {
    auto row = context->insertNewObject<MeasureRemind>();
    row->setRemindID(id);
    row->setRemark(remark);
    member->addMeasureRemindObject(row);
    ASSERT_TRUE(context->save());
  };
  const std::string memberName = member->memberGUID().value();
  // The reply is shaped as the cloud answers. UserNameKey picks the owner and
  // ReturnValue.MeasureRemind holds the items; no case varies Result or ResultMessage.
  auto reply = [](const std::string& owner, std::vector<Value> items) {
    platform::Array list(items.begin(), items.end());
    return Value::makeDictionary({{"UserNameKey", owner},
                                  {"Result", 1},
                                  {"ResultMessage", 100},
                                  {"ReturnValue", Value::makeDictionary({{"MeasureRemind", Value(list)}})}});
  };
  auto item = [](std::initializer_list<std::pair<const std::string, Value>> fields) {
    return Value::makeDictionary(fields);
  };
  // Each rule is given as the rows stored beforehand, the reply, and the sorted lines expected
  // afterwards under the member and under the holder.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> stored;  // id, remark
    Value reply;
    std::vector<std::string> member;
    std::vector<std::string> holder;
  };
  // In the second case both items match the stored A, so one row is rewritten twice and ends with
  // remark 2. Its days part also turns from "-" to empty. In the fourth case the pattern text
  // comes back as 1456321431 seconds.
  const std::vector<Case> cases = {
      {"two items with one new id make two rows",
       {},
       reply(memberName,
             {item({{"RemindID", "A"}, {"Remark", "1"}}), item({{"RemindID", "A"}, {"Remark", "2"}})}),
       {"A  - 1 - -", "A  - 2 - -"},
       {}},
      {"two items with a stored id update its row, the later last",
       {{"A", "old"}},
       reply(memberName,
             {item({{"RemindID", "A"}, {"Remark", "1"}}), item({{"RemindID", "A"}, {"Remark", "2"}})}),
       {"A  - 2 - -"},
       {}},
      {"days sent as a number are kept as its digits",
       {},
       reply(memberName, {item({{"RemindID", "D"}, {"Days", 12345}})}),
       {"D 12345 - - - -"},
       {}},
      {"a moment in the pattern is read in the device's zone; the number as sent is none",
       {},
       reply(memberName, {item({{"RemindID", "T"}, {"RemindTS", "2016-02-24-21-43-51"}}),
                          item({{"RemindID", "N"}, {"RemindTS", 1456321431}})}),
       {"N  - - - -", "T  - - 1456321431 -"},
       {}},
      {"a reply naming the holder goes under the holder",
       {},
       reply(familytest::kHolderName, {item({{"RemindID", "H"}, {"RemindTime", 2000}})}),
       {},
       {"H  - - - 2000"}},
      {"a reply naming nobody is dropped",
       {},
       reply("stranger@example.com", {item({{"RemindID", "X"}})}),
       {},
       {}},
      {"a row the reply leaves out stays",
       {{"K", "kept"}},
       reply(memberName, {item({{"RemindID", "B"}})}),
       {"B  - - - -", "K - - kept - -"},
       {}},
      {"a reply without reminders changes nothing",
       {{"K", "kept"}},
       Value::makeDictionary({{"UserNameKey", memberName}}),
       {"K - - kept - -"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both owners are emptied and saved before each case, so rows left by an earlier case,
    // including those filed under the holder, cannot leak into the next comparison.
    for (const auto& row : member->measureRemind()) context->deleteObject(row);
    for (const auto& row : holder->measureRemind()) context->deleteObject(row);
    ASSERT_TRUE(context->save());
    for (const auto& [id, remark] : c.stored) keep(id, remark);
    reminders::storeRemindersReadBack(c.reply);
    EXPECT_EQ(describe(member->measureRemind()), c.member);
    EXPECT_EQ(describe(holder->measureRemind()), c.holder);
  }
}

}  // namespace
