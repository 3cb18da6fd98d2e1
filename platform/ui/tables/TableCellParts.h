#pragma once
// The small drawn parts of a table row: the accessory marks on the right (chevron, check, detail button)
// and the editing controls on the left (delete mark, insert mark, selection circle).

#include <functional>

#include "platform/ui/tables/TableViewTypes.h"
#include "platform/ui/views/Control.h"

namespace ui {

class AccessoryMark : public Control {
 public:
  explicit AccessoryMark(TableViewCellAccessoryType type);
  TableViewCellAccessoryType type() const { return type_; }
  void draw(GraphicsContext& context, const Rect& bounds) override;

 private:
  TableViewCellAccessoryType type_;
};

class EditingControl : public Control {
 public:
  explicit EditingControl(TableViewCellEditingStyle style);
  TableViewCellEditingStyle style() const { return style_; }
  // The selection circle shows the row's mark.
  bool isChecked() const { return checked_; }
  void setChecked(bool checked);
  void draw(GraphicsContext& context, const Rect& bounds) override;

 private:
  TableViewCellEditingStyle style_;
  bool checked_ = false;
};

}  // namespace ui
