#pragma once
// A row of dots, one per page, the current one highlighted. A tap on the right half moves one page on, on
// the left half one page back, and sends ValueChanged.

#include "platform/ui/views/Control.h"

namespace ui {

class PageControl : public Control {
 public:
  explicit PageControl(const Rect& frame = {});

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  // Clamped to the pages.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);
  void setPageIndicatorTintColor(const Color& color);
  void setCurrentPageIndicatorTintColor(const Color& color);

  Size sizeForNumberOfPages(int pages) const;
  Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
  void draw(GraphicsContext& context, const Rect& bounds) override;

 protected:
  void touchUpInside(const Touch& touch) override;

 private:
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  Color pageTint_ = Color::withWhite(1, 0.2);
  Color currentTint_ = Color::whiteColor();
};

}  // namespace ui
