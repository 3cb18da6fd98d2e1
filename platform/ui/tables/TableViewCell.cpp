/*
 * Builds and lays out one table row: a content view holding the standard labels and picture, an
 * accessory on the right, an editing control on the left and a delete button parked past the right
 * edge. Parts are made lazily, and most setters only swap the stored view and call setNeedsLayout,
 * so layoutSubviews is where views get attached and framed. swipeOffset_ is the shared state that
 * shifts the editing control, content view, accessory and delete button left together while a row
 * is swiped. Taps on the editing control, accessory mark and delete button reach the table through
 * the weak table_ set by attach.
 */
#include "platform/ui/tables/TableViewCell.h"

#include <algorithm>

#include "platform/ui/tables/TableCellParts.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

// Horizontal inset used twice: the accessory sits this far from the cell's right edge, and inside
// the content view the picture starts here and text starts this far past the picture.
constexpr double kMargin = 15;
// Width of the editing control column, and how far the content view shifts right while a control
// exists.
constexpr double kEditingIndent = 38;
constexpr double kAccessoryGap = 10;
constexpr double kDeleteButtonPadding = 15;
// A title measuring 30 wide gives 30 + 2 * 15 = 60, which this floor raises to 74.
constexpr double kDeleteButtonMinimumWidth = 74;
// One duration for editing, delete-button and deselection animations.
constexpr double kFadeDuration = 0.3;
const Color kDetailGrey = Color::rgb(142, 142, 147);
const Color kSelectedGrey = Color::rgb(217, 217, 217);
const Color kDeleteRed = Color::rgb(255, 59, 48);

// Callers adjust alignment or boldness afterwards where a style needs it.
std::shared_ptr<Label> makeLabel(double size, const Color& color) {
  auto label = std::make_shared<Label>();
  label->setFont(Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

}  // namespace

// The default 320x44 frame only seeds the content view's size; the table sets real frames later.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColor(Color::whiteColor());
  // Clipping keeps the delete button, parked beyond the right edge, out of sight until the row
  // slides over it.
  setClipsToBounds(true);
  // Not added as a subview here; contentView() inserts it once the cell is owned by a shared
  // pointer.
  contentView_ = std::make_shared<View>(bounds());
  separator_ = std::make_shared<View>();
  separator_->setUserInteractionEnabled(false);
  // Stays hidden until the table calls setSeparator.
  separator_->setHidden(true);
}

// Dropping both labels makes the next textLabel() or detailTextLabel() build them with the new
// style's font, color and alignment, so any text set on the old labels is lost; an equal style
// returns early and keeps them.
void TableViewCell::setCellStyle(TableViewCellStyle style) {
  if (style == style_) return;
  style_ = style;
  if (textLabel_) textLabel_->removeFromSuperview();
  if (detailTextLabel_) detailTextLabel_->removeFromSuperview();
  textLabel_ = detailTextLabel_ = nullptr;
  setNeedsLayout();
}

const std::shared_ptr<View>& TableViewCell::contentView() {
  // Content loaded before the cell had an owner (or a frame) is placed once the cell can take it.
  if (contentView_->superview().get() != this && strongAs<View>()) {
    contentView_->setFrame(bounds());
    // Index 0 puts it beneath parts already added; background views later inserted at index 0 go
    // beneath it in turn.
    insertSubview(contentView_, 0);
    setNeedsLayout();
  }
  return contentView_;
}

// In Value2 the title is a caption: bold 12-point in the tint color, right-aligned into the fixed
// 67-wide column layoutSubviews gives it. Other styles get 17-point black. Once made, the label
// keeps its look until setCellStyle discards it.
std::shared_ptr<Label> TableViewCell::textLabel() {
  if (!textLabel_) {
    bool caption = style_ == TableViewCellStyle::Value2;
    textLabel_ = makeLabel(caption ? 12 : 17, caption ? tintColor() : Color::blackColor());
    if (caption) {
      textLabel_->setFont(Font::boldSystemFont(12));
      textLabel_->setTextAlignment(TextAlignment::Right);
    }
    setNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  // Returns null on every call in the default style, so callers must check before use.
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    switch (style_) {
      case TableViewCellStyle::Value1:
        detailTextLabel_ = makeLabel(17, kDetailGrey);
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
        break;
      case TableViewCellStyle::Value2:
        detailTextLabel_ = makeLabel(15, Color::blackColor());
        break;
      // Every style not named above, Subtitle among them, gets a small 12-point detail stacked
      // under the title.
      default:
        detailTextLabel_ = makeLabel(12, Color::blackColor());
        break;
    }
    setNeedsLayout();
  }
  return detailTextLabel_;
}

// Made empty; layoutSubviews places it only once it has an image, sized to that image.
std::shared_ptr<ImageView> TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    setNeedsLayout();
  }
  return imageView_;
}

// The standard mark's type is fixed when it is built, so a new type discards it and the next
// layout builds a fresh one.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  if (type == accessoryType_) return;
  accessoryType_ = type;
  if (standardAccessory_) standardAccessory_->removeFromSuperview();
  standardAccessory_ = nullptr;
  setNeedsLayout();
}

// A non-null view replaces the standard mark in layoutSubviews; passing null brings the mark back.
// Its size is kept as given, only its position is set.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  // Applied at once without animation, so switching to None hides a selected background that was
  // showing.
  updateSelectionLook(false);
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  setNeedsLayout();
}

// Making the view does not show it; updateSelectionLook adds it and removes it.
std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
  if (!selectedBackgroundView_) {
    selectedBackgroundView_ = std::make_shared<View>();
    selectedBackgroundView_->setBackgroundColor(kSelectedGrey);
  }
  return selectedBackgroundView_;
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  updateSelectionLook(false);
}

void TableViewCell::setSelected(bool selected, bool animated) {
  if (selected == selected_) return;
  selected_ = selected;
  // Keeps the editing control's check mark in step with the selection.
  if (auto control = std::dynamic_pointer_cast<EditingControl>(editingControl_))
    control->setChecked(selected);
  updateSelectionLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  updateSelectionLook(animated);
}

void TableViewCell::setEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  editing_ = editing;
  // Leaving editing drops any open delete button first, so it cannot outlive the mode.
  if (!editing) hideDeleteConfirmation(animated);
  // A control exists only while editing, so this either builds or removes it.
  rebuildEditingControl();
  if (animated) {
    // Calling layoutSubviews inside the block, rather than setNeedsLayout, lets the content view
    // and control slide to their new frames.
    View::animate(kFadeDuration, [this] { layoutSubviews(); });
  } else {
    layoutSubviews();
  }
}

// Selection, editing and accessory state are not reset here.
void TableViewCell::prepareForReuse() {
  hideDeleteConfirmation(false);
  setHighlighted(false);
}

// The control is rebuilt only when the style or editability changed, so attaching again with the
// same values keeps the existing control. editing_ is left alone; configureEditing calls
// setEditing right after.
void TableViewCell::attach(const std::shared_ptr<TableView>& table, TableViewCellEditingStyle style,
                           bool editable) {
  table_ = table;
  bool changed = style != editingStyle_ || editable != editable_;
  editingStyle_ = style;
  editable_ = editable;
  if (changed) rebuildEditingControl();
}

void TableViewCell::rebuildEditingControl() {
  if (editingControl_) editingControl_->removeFromSuperview();
  editingControl_ = nullptr;
  // All three must hold; a non-editable row being edited gets no control, an indent of 0, and
  // content starting at x = 0.
  if (!editing_ || !editable_ || editingStyle_ == TableViewCellEditingStyle::None) return;
  auto control = std::make_shared<EditingControl>(editingStyle_);
  control->setChecked(selected_);
  // The handler tests weakSelf before touching this, so a tap arriving after the cell is gone does
  // nothing.
  std::weak_ptr<Object> weakSelf = weak_from_this();
  control->addAction(ControlEvent::TouchUpInside, [this, weakSelf](Control&) {
    if (auto table = table_.lock(); table && !weakSelf.expired()) table->editingControlTapped(*this);
  });
  editingControl_ = control;
  setNeedsLayout();
}

double TableViewCell::editingIndent() const {
  return editingControl_ ? kEditingIndent : 0;
}

void TableViewCell::setSeparator(bool shown, double inset, const Color& color) {
  separator_->setHidden(!shown);
  separator_->setBackgroundColor(color);
  // Width is clamped at zero when the inset exceeds the width; bounds 320 wide with inset 15 give
  // a line at x 15, 305 wide. layoutSubviews keeps x and width but re-pins y to the current
  // height.
  separator_->setFrame({inset, bounds().height() - 0.5, std::max(0.0, bounds().width() - inset), 0.5});
}

// Builds the button once and retitles it on each call. The returned width is how far the row must
// slide to uncover it.
double TableViewCell::prepareDeleteConfirmation(const std::string& title) {
  if (!deleteButton_) {
    deleteButton_ = std::make_shared<Button>(ButtonType::Custom);
    deleteButton_->setBackgroundColor(kDeleteRed);
    deleteButton_->setTitleColor(Color::whiteColor());
    deleteButton_->titleLabel()->setFont(Font::systemFont(17));
    std::weak_ptr<Object> weakSelf = weak_from_this();
    deleteButton_->addAction(ControlEvent::TouchUpInside, [this, weakSelf](Control&) {
      if (auto table = table_.lock(); table && !weakSelf.expired())
        table->commitEditing(*this, TableViewCellEditingStyle::Delete);
    });
  }
  deleteButton_->setTitle(title);
  double width =
      std::max(kDeleteButtonMinimumWidth, deleteButton_->sizeThatFits({}).width + 2 * kDeleteButtonPadding);
  View::performWithoutAnimation([&] {
    // Placed without animation so an enclosing animation does not fly the button in from its old
    // frame; maxX + swipeOffset_ puts it just past the row's shifted right edge.
    deleteButton_->setFrame({bounds().maxX() + swipeOffset_, 0, width, bounds().height()});
  });
  // Added only once; clipping hides it until the row moves.
  if (deleteButton_->superview().get() != this) addSubview(deleteButton_);
  return width;
}

void TableViewCell::showDeleteConfirmation(const std::string& title, bool animated) {
  double width = prepareDeleteConfirmation(title);
  if (animated) {
    // Sliding by exactly the button's width lines its left edge up with the shifted row: width 74
    // gives offset -74 and the button at maxX - 74.
    View::animate(kFadeDuration, [this, width] { setSwipeOffset(-width); });
  } else {
    setSwipeOffset(-width);
  }
}

void TableViewCell::hideDeleteConfirmation(bool animated) {
  if (!deleteButton_) return;
  // Clearing the member first makes showsDeleteConfirmation false at once and stops layoutSubviews
  // from placing it; the local copy, captured by the blocks, keeps the button alive until it is
  // removed.
  auto button = std::move(deleteButton_);
  deleteButton_ = nullptr;
  if (!animated) {
    button->removeFromSuperview();
    setSwipeOffset(0);
    return;
  }
  // The button slides away with the row coming back, then goes.
  View::animate(
      kFadeDuration,
      [this, button] {
        // The button shrinks to zero width at the right edge while the row returns.
        button->setFrame({bounds().maxX(), 0, 0, bounds().height()});
        setSwipeOffset(0);
      },
      [button](bool) { button->removeFromSuperview(); });
}

void TableViewCell::setSwipeOffset(double offset) {
  // Clamped so the row can only slide left: 20 becomes 0. Layout runs at once so frames change
  // inside an enclosing animation block.
  swipeOffset_ = std::min(0.0, offset);
  layoutSubviews();
}

void TableViewCell::updateSelectionLook(bool animated) {
  // Highlight and selection share one look; clearing the highlight of a selected row keeps the
  // background.
  bool shown = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  if (shown) {
    auto background = selectedBackgroundView();
    background->setFrame(bounds());
    // Alpha is reset in case a fade-out was still running.
    background->setAlpha(1);
    if (background->superview().get() != this) {
      // Sits just above the plain background when that is attached, otherwise at the very back.
      if (backgroundView_ && backgroundView_->superview().get() == this) {
        insertSubviewAbove(background, backgroundView_.get());
      } else {
        insertSubview(background, 0);
      }
    }
    return;
  }
  if (!selectedBackgroundView_ || selectedBackgroundView_->superview().get() != this) return;
  auto background = selectedBackgroundView_;
  if (!animated) {
    background->removeFromSuperview();
    return;
  }
  std::weak_ptr<Object> weakSelf = weak_from_this();
  // Fades out, then removes it and restores alpha 1 so the next showing starts opaque.
  View::animate(
      kFadeDuration, [background] { background->setAlpha(0); },
      [this, weakSelf, background](bool) {
        // A row selected again while it faded keeps its background.
        if (weakSelf.expired() || selected_ || highlighted_) return;
        background->removeFromSuperview();
        background->setAlpha(1);
      });
}

Rect TableViewCell::accessoryFrame(Size size) const {
  Rect b = bounds();
  // Right-aligned with the margin, vertically centred, moved by the swipe: bounds 320x44, size
  // 20x20 and offset 0 give x 285, y 12.
  return {b.maxX() - kMargin - size.width + swipeOffset_, b.midY() - size.height / 2, size.width,
          size.height};
}

// Order matters: the accessory and editing indent are settled before the content view is framed,
// and the standard parts are placed last inside the resulting content bounds.
void TableViewCell::layoutSubviews() {
  Rect b = bounds();
  if (backgroundView_) {
    backgroundView_->setFrame(b);
    if (backgroundView_->superview().get() != this) insertSubview(backgroundView_, 0);
  }
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);

  // The accessory (hidden while editing), then the content between the editing control and it.
  std::shared_ptr<View> accessory = accessoryView_;
  // The standard mark is built here on demand, and its tap goes to the table as an accessory tap.
  if (!accessory && accessoryType_ != TableViewCellAccessoryType::None) {
    if (!standardAccessory_) {
      auto mark = std::make_shared<AccessoryMark>(accessoryType_);
      std::weak_ptr<Object> weakSelf = weak_from_this();
      mark->addAction(ControlEvent::TouchUpInside, [this, weakSelf](Control&) {
        if (auto table = table_.lock(); table && !weakSelf.expired()) table->accessoryTapped(*this);
      });
      standardAccessory_ = mark;
    }
    accessory = standardAccessory_;
  }
  // Drops the standard mark when a custom accessory view has taken its place.
  if (standardAccessory_ && standardAccessory_ != accessory) standardAccessory_->removeFromSuperview();
  double contentRight = b.maxX();
  if (accessory) {
    accessory->setHidden(editing_);
    accessory->setFrame(accessoryFrame(accessory->frame().size));
    if (accessory->superview().get() != this) addSubview(accessory);
    // The swipe offset is taken back out so the content keeps its width while sliding: width 320,
    // a 20-wide accessory at 285 gives contentRight 275. While editing the accessory is hidden and
    // content runs to maxX.
    if (!editing_) contentRight = accessory->frame().minX() - kAccessoryGap - swipeOffset_;
  }
  double indent = editingIndent();
  if (editingControl_) {
    editingControl_->setFrame({swipeOffset_, 0, kEditingIndent, b.height()});
    if (editingControl_->superview().get() != this) addSubview(editingControl_);
  }
  contentView();
  // Editing with a control and no accessory on a 320 row gives x 38 and width 282.
  contentView_->setFrame({indent + swipeOffset_, 0, std::max(0.0, contentRight - indent), b.height()});
  if (deleteButton_) {
    double width = deleteButton_->frame().width();
    deleteButton_->setFrame({b.maxX() + swipeOffset_, 0, width, b.height()});
    // Keeps the button above any view it overlaps as the row slides.
    bringSubviewToFront(deleteButton_.get());
  }
  separator_->setFrame({separator_->frame().minX(), b.height() - 0.5, separator_->frame().width(), 0.5});
  if (separator_->superview().get() != this) addSubview(separator_);
  // Brought to the front last so the line is drawn over every other part.
  bringSubviewToFront(separator_.get());

  // The standard parts inside the content view.
  Rect content = contentView_->bounds();
  // Text starts at the margin, or past the picture plus a margin: a 29-wide image gives x = 15 +
  // 29 + 15 = 59.
  double x = kMargin;
  if (imageView_ && imageView_->image()) {
    Size size = imageView_->image()->size();
    imageView_->setFrame({kMargin, content.midY() - size.height / 2, size.width, size.height});
    if (imageView_->superview() != contentView_) contentView_->addSubview(imageView_);
    x = imageView_->frame().maxX() + kMargin;
  }
  double right = content.maxX() - kMargin;
  // An empty detail counts as absent: it takes no width in Value1 and no height or gap in
  // Subtitle.
  bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().empty();
  // Labels are attached here rather than when made.
  if (textLabel_ && textLabel_->superview() != contentView_) contentView_->addSubview(textLabel_);
  if (detailTextLabel_ && detailTextLabel_->superview() != contentView_)
    contentView_->addSubview(detailTextLabel_);
  switch (style_) {
    case TableViewCellStyle::Default:
      if (textLabel_) textLabel_->setFrame({x, 0, std::max(0.0, right - x), content.height()});
      break;
    case TableViewCellStyle::Value1: {
      // The detail gets its natural width, capped at the room left: right 305, x 15 and a 60-wide
      // detail place it at 245, leaving the title 305 - 60 - 15 - 6 = 224.
      double detailWidth = hasDetail ? std::min(detailTextLabel_->sizeThatFits({}).width, right - x) : 0;
      if (detailTextLabel_)
        detailTextLabel_->setFrame({right - detailWidth, 0, detailWidth, content.height()});
      if (textLabel_)
        textLabel_->setFrame({x, 0, std::max(0.0, right - detailWidth - x - 6), content.height()});
      break;
    }
    case TableViewCellStyle::Value2:
      // A fixed 67-wide caption column, then the detail 6 points past it at x + 73.
      if (textLabel_) textLabel_->setFrame({x, 0, 67, content.height()});
      if (detailTextLabel_)
        detailTextLabel_->setFrame({x + 73, 0, std::max(0.0, right - x - 73), content.height()});
      break;
    case TableViewCellStyle::Subtitle: {
      double titleHeight = textLabel_ ? textLabel_->sizeThatFits({right - x, 0}).height : 0;
      double detailHeight = hasDetail ? detailTextLabel_->sizeThatFits({right - x, 0}).height : 0;
      // Both lines are centred as a block with a 2-point gap: height 44, title 20, detail 15 give
      // a total of 37, top 3.5 and the detail at 25.5.
      double top = content.midY() - (titleHeight + detailHeight + (hasDetail ? 2 : 0)) / 2;
      if (textLabel_) textLabel_->setFrame({x, top, std::max(0.0, right - x), titleHeight});
      if (detailTextLabel_)
        detailTextLabel_->setFrame({x, top + titleHeight + 2, std::max(0.0, right - x), detailHeight});
      break;
    }
  }
}

}  // namespace ui
