#pragma once
// A weekday row of the reminder's repeat page, laid out by its interface file "ReminderRepeatTableViewCell":
// the title and the tick picture the page sets.

#include <memory>
#include <string>

#include "family/cells/RemindTitleCell.h"

class ReminderRepeatTableViewCell : public RemindTitleCell {
 public:
  static constexpr char kInterfaceName[] = "ReminderRepeatTableViewCell";
  // What the repeat page asks its table for; no row carries it (RemindTitleCell).
  static constexpr char kReuseIdentifier[] = "ReminderRepeatTableViewCell";

  ReminderRepeatTableViewCell();

  // The type and colour flag are taken for the callers' sake and change nothing.
  static std::shared_ptr<ReminderRepeatTableViewCell> initReminderRepeatCellWithTitle(
      const std::string& title, int type, bool isColorfulTitle, unsigned drawType);
  void setReminderRepeatCellWithTitle(const std::string& title, int type, bool isColorfulTitle,
                                      unsigned drawType);

  const std::shared_ptr<ui::ImageView>& titleImageView() const { return titleImageView_; }

 private:
  std::shared_ptr<ui::ImageView> titleImageView_;
};
