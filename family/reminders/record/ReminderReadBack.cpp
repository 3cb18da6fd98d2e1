// Storing a reminder configuration read back from the cloud as MeasureRemind rows of its owner.

#include <algorithm>
#include <functional>

#include "common/dates/NXCommDateClass.h"
#include "family/reminders/record/ReminderConfiguration.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MeasureRemind.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "store/objectstore/Context.h"

namespace reminders {

namespace {

using platform::Value;

// The owner's rows and how a new row joins them.
struct ReminderOwner {
  std::shared_ptr<objectstore::Context> context;
  std::vector<std::shared_ptr<MeasureRemind>> rows;
  std::function<void(const std::shared_ptr<MeasureRemind>&)> add;
};

std::optional<ReminderOwner> ownerNamed(const std::string& name, const std::shared_ptr<User>& holder) {
  if (holder->NuvexaCloud() == name) {
    return ReminderOwner{
        holder->managedObjectContext(), holder->measureRemind(),
        [holder](const std::shared_ptr<MeasureRemind>& row) { holder->addMeasureRemindObject(row); }};
  }
  for (const std::shared_ptr<MemberUser>& member : holder->memberUser()) {
    if (member->memberGUID() != name) continue;
    return ReminderOwner{
        member->managedObjectContext(), member->measureRemind(),
        [member](const std::shared_ptr<MeasureRemind>& row) { member->addMeasureRemindObject(row); }};
  }
  return std::nullopt;
}

// A field written as text: a number becomes its decimal digits; a missing field has no text.
std::optional<std::string> textOf(const Value& field) {
  if (field.isNull()) return std::nullopt;
  return field.stringValue();
}

void fill(MeasureRemind& row, const Value& item) {
  row.setDays(textOf(item["Days"]).value_or(""));
  row.setModel(textOf(item["Model"]));
  row.setRemark(textOf(item["Remark"]));
  row.setRemindID(textOf(item["RemindID"]));
  std::optional<std::string> moment = textOf(item["RemindTS"]);
  row.setRemindTS(moment ? NXCommDateClass::getDateFromString(*moment) : std::nullopt);
  row.setRemindTime(item["RemindTime"]);
}

}  // namespace

void storeRemindersReadBack(const Value& reply) {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!holder || !reply.isDictionary()) return;
  std::optional<ReminderOwner> owner = ownerNamed(reply["UserNameKey"].stringValue(), holder);
  if (!owner || !owner->context) return;
  for (const Value& item : reply["ReturnValue"]["MeasureRemind"].array()) {
    std::optional<std::string> remindID = textOf(item["RemindID"]);
    auto stored =
        std::find_if(owner->rows.begin(), owner->rows.end(),
                     [&](const std::shared_ptr<MeasureRemind>& row) { return row->remindID() == remindID; });
    std::shared_ptr<MeasureRemind> row;
    if (stored != owner->rows.end()) {
      row = *stored;
    } else {
      row = owner->context->insertNewObject<MeasureRemind>();
      owner->add(row);
    }
    fill(*row, item);
    // A failed save leaves the rows in the context for its next save.
    owner->context->save();
  }
}

}  // namespace reminders
