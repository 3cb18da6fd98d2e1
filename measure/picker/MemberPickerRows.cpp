/*
 * Builds the measure-for picker's rows from a User: one row per family member, copied from the
 * member's record and keeping that record, plus one row for the holder made from the User's own
 * name, portrait and number. The rows are then stable-sorted by cloud number. memberChoice turns a
 * tapped row into the dictionary that is passed on.
 */
#include "measure/picker/MemberPickerRows.h"

#include <algorithm>

#include "store/model/MemberUser.h"
#include "store/model/User.h"

MemberPickerRow MemberPickerRow::forMember(std::shared_ptr<MemberUser> member) {
  MemberPickerRow row;
  row.memberRule_ = member->memberRule();
  row.portraitImage_ = member->portraitImage();
  row.portraitImageURL_ = member->portraitImageURL();
  row.memberCloudSerialNumber_ = member->memberCloudSerialNumber();
  row.member_ = std::move(member);
  return row;
}

// The holder's row has no portrait URL and a null member_, which is how member() tells it apart
// from a member's row.
MemberPickerRow MemberPickerRow::forHolder(const User& holder) {
  MemberPickerRow row;
  row.memberRule_ = holder.name();
  row.portraitImage_ = holder.portraitImage();
  row.memberCloudSerialNumber_ = holder.cloudSerialNumber();
  return row;
}

std::vector<MemberPickerRow> memberPickerRows(const std::shared_ptr<User>& user) {
  std::vector<MemberPickerRow> rows;
  if (!user) return rows;
  for (auto& member : user->memberUser()) rows.push_back(MemberPickerRow::forMember(member));
  // The holder is appended after the members, so on equal numbers stable_sort keeps the members
  // first, in memberUser order. For example, members 30 and 10 with holder 20 sort as 10, 20, 30.
  rows.push_back(MemberPickerRow::forHolder(*user));
  // A missing number sorts first, as nil compares lowest.
  std::stable_sort(rows.begin(), rows.end(), [](const MemberPickerRow& a, const MemberPickerRow& b) {
    return a.memberCloudSerialNumber() < b.memberCloudSerialNumber();
  });
  return rows;
}

platform::Value memberChoice(const MemberPickerRow& row) {
  platform::Value choice = platform::Value::makeDictionary();
  // A row without a number yields an empty dictionary.
  if (row.memberCloudSerialNumber()) choice.set("CloudSerialNumber", *row.memberCloudSerialNumber());
  return choice;
}
