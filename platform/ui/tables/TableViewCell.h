#pragma once
// One row of a table. Its content view holds what the row shows: the labels and picture of a standard
// style, or the views of an interface file or of code. Around it the cell shows its accessory on the right,
// its editing control on the left while the table edits (a delete mark, an insert mark or a selection
// circle), and the delete button of a swiped row. The table sets the cell's selection, highlight and editing
// state; a cell taken back for reuse is told by prepareForReuse.
//
// A cell class of a screen that has its own interface file declares its outlets like a controller does
// (outlet("timeLabel", timeLabel_) in its constructor) and reads the file onto itself:
//     InterfaceLoader::loadInto("TrendListTableViewCell", cell, cell->connections());
// The file's "view" is of kind "TableViewCell"; its subviews go into the content view.

#include <memory>
#include <string>

#include "platform/ui/interface/ConnectionOwner.h"
#include "platform/ui/tables/TableViewTypes.h"
#include "platform/ui/views/View.h"

namespace ui {

class Button;
class ImageView;
class Label;
class TableView;

class TableViewCell : public View, public ConnectionOwner {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});

  TableViewCellStyle cellStyle() const { return style_; }
  // Remakes the standard labels for another style (interface files name the style after the cell is made).
  void setCellStyle(TableViewCellStyle style);
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

  const std::shared_ptr<View>& contentView();
  // The standard parts, made on first use: the title, the detail (none in the default style) and the
  // picture on the left.
  std::shared_ptr<Label> textLabel();
  std::shared_ptr<Label> detailTextLabel();
  std::shared_ptr<ImageView> imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // Shown in place of the accessory type.
  const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Shown while the cell is selected or highlighted; a grey fill unless replaced.
  std::shared_ptr<View> selectedBackgroundView();
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  // Animated deselection fades the selected background out.
  void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted, bool animated = false);
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = false);
  // The control shown at the left while editing; set by the table from its delegate.
  TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
  bool showsDeleteConfirmation() const { return deleteButton_ != nullptr; }
  // The red button of a swiped (or delete-marked) row, while it shows.
  const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }

  // Called before the table hands the cell out again.
  virtual void prepareForReuse();

  void layoutSubviews() override;

 private:
  friend class TableView;
  // Set by the table that shows the cell.
  void attach(const std::shared_ptr<TableView>& table, TableViewCellEditingStyle style, bool editable);
  void setSeparator(bool shown, double inset, const Color& color);
  // The delete button sits past the right edge until the row slides left over it.
  double prepareDeleteConfirmation(const std::string& title);
  void showDeleteConfirmation(const std::string& title, bool animated);
  void hideDeleteConfirmation(bool animated);
  void setSwipeOffset(double offset);
  void updateSelectionLook(bool animated);
  void rebuildEditingControl();
  double editingIndent() const;
  Rect accessoryFrame(Size size) const;

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_, detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> standardAccessory_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  std::shared_ptr<View> backgroundView_, selectedBackgroundView_;
  std::shared_ptr<View> separator_;
  std::shared_ptr<View> editingControl_;
  std::shared_ptr<Button> deleteButton_;
  TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::None;
  bool editable_ = false;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
  double swipeOffset_ = 0;
  std::weak_ptr<TableView> table_;
};

}  // namespace ui
