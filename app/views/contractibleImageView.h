#pragma once
// An image view with a small "x" button at its top left; the button does nothing. No screen uses it.

#include <memory>

#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"

class contractibleImageView : public ui::ImageView {
 public:
  static std::shared_ptr<contractibleImageView> make();

  std::shared_ptr<ui::Button> deledateBtn() const { return deledateBtn_; }
  void setDeledateBtn(std::shared_ptr<ui::Button> button) { deledateBtn_ = std::move(button); }

 private:
  std::shared_ptr<ui::Button> deledateBtn_;
};
