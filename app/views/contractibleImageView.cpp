/*
 * Builds the view with a 10 x 10 "x" button, kept both as a subview and in the view's own field,
 * and turns on touches for the view.
 */
#include "app/views/contractibleImageView.h"

std::shared_ptr<contractibleImageView> contractibleImageView::make() {
  auto view = std::make_shared<contractibleImageView>();
  auto button = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
  button->setTitle("x", ui::ControlState::Normal);
  button->setFrame({0, 0, 10, 10});
  view->setDeledateBtn(button);
  view->addSubview(button);
  view->setUserInteractionEnabled(true);
  return view;
}
