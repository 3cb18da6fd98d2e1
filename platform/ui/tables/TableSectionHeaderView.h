#pragma once
// The header or footer a table shows for a section title: a grey band with the title in a plain table, the
// grey title above (or below) the section in a grouped one.

#include <memory>
#include <string>

#include "platform/ui/tables/TableViewTypes.h"
#include "platform/ui/views/View.h"

namespace ui {

class Label;

class TableSectionHeaderView : public View {
 public:
  TableSectionHeaderView(const std::string& title, TableViewStyle style, bool header);
  const std::shared_ptr<Label>& textLabel() const { return label_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<Label> label_;
  TableViewStyle style_;
  bool header_;
};

}  // namespace ui
