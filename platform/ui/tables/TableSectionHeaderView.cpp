/*
 * Shows a section title in a Label styled by table style: a grey band with a bold title in a plain
 * table, a grey title in a grouped one, placed above the section for a header and below it for a
 * footer.
 */
#include "platform/ui/tables/TableSectionHeaderView.h"

#include "platform/ui/views/Label.h"

namespace ui {

TableSectionHeaderView::TableSectionHeaderView(const std::string& title, TableViewStyle style, bool header)
    : style_(style), header_(header) {
  label_ = std::make_shared<Label>();
  label_->setText(title);
  if (style == TableViewStyle::Plain) {
    setBackgroundColor(Color::rgb(247, 247, 247));
    label_->setFont(Font::boldSystemFont(15));
  } else {
    label_->setFont(Font::systemFont(14));
    label_->setTextColor(Color::rgb(109, 109, 114));
  }
}

void TableSectionHeaderView::layoutSubviews() {
  // The label is added on the first layout and is not added again after that.
  if (label_->superview().get() != this) addSubview(label_);
  Rect b = bounds();
  if (style_ == TableViewStyle::Plain) {
    label_->setFrame({15, 0, b.width() - 30, b.height()});
    return;
  }
  // The label's height is measured for the width it gets, 15 points in from each side.
  double height = label_->sizeThatFits({b.width() - 30, 0}).height;
  // A grouped header's title sits just above the section, a footer's just below it.
  label_->setFrame({15, header_ ? b.height() - height - 7 : 7, b.width() - 30, height});
}

}  // namespace ui
