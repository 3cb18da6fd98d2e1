#pragma once
// A row of the reminder list, laid out by its interface file "MemberRemindTableViewCell".

#include <memory>
#include <string>

#include "family/cells/RemindTitleCell.h"

class MemberRemindTableViewCell : public RemindTitleCell {
 public:
  static constexpr char kInterfaceName[] = "MemberRemindTableViewCell";
  // What the list asks its table for; no row carries it (RemindTitleCell).
  static constexpr char kReuseIdentifier[] = "MemberRemindTableViewCell";

  // The type and colour flag are taken for the callers' sake and change nothing.
  static std::shared_ptr<MemberRemindTableViewCell> initRemindTableCellWithTitle(const std::string& title,
                                                                                 int type,
                                                                                 bool isColorfulTitle,
                                                                                 unsigned drawType);
  void setRemindTableCellWithTitle(const std::string& title, int type, bool isColorfulTitle,
                                   unsigned drawType);
};
