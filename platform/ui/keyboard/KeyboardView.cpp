#include "platform/ui/keyboard/KeyboardView.h"

#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/views/Button.h"

namespace ui {
namespace {

const std::string kDelete = "\u232B";
constexpr double kGap = 6;

bool isPad(KeyboardType type) {
  return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad ||
         type == KeyboardType::PhonePad;
}

void typeInto(const std::string& text) {
  auto window = Application::shared().keyWindow();
  auto input = window ? std::dynamic_pointer_cast<KeyInput>(window->textInputResponder()) : nullptr;
  if (!input) return;
  if (text == kDelete) {
    input->deleteBackward();
  } else {
    input->insertText(text);
  }
}

}  // namespace

KeyboardView::KeyboardView() : View(Rect(0, 0, 320, 216)) {
  setBackgroundColor(Color::rgb(209, 213, 219));
}

void KeyboardView::setKeyboardType(KeyboardType type) {
  if (type == type_ && built_) return;
  type_ = type;
  built_ = false;
  setNeedsLayout();
}

std::shared_ptr<Button> KeyboardView::keyFor(const std::string& text) const {
  for (const auto& row : rows_) {
    for (const Key& key : row) {
      if (key.text == text) return key.button;
    }
  }
  return nullptr;
}

void KeyboardView::rebuild() {
  for (const auto& row : rows_) {
    for (const Key& key : row) key.button->removeFromSuperview();
  }
  rows_.clear();
  auto letters = [](const std::string& keys) {
    std::vector<Key> row;
    for (char c : keys) row.push_back({std::string(1, c), std::string(1, c), nullptr});
    return row;
  };
  if (isPad(type_)) {
    rows_ = {letters("123"), letters("456"), letters("789")};
    std::string extra = type_ == KeyboardType::DecimalPad ? "." : type_ == KeyboardType::PhonePad ? "+" : "";
    rows_.push_back({{extra, extra, nullptr}, {"0", "0", nullptr}, {kDelete, kDelete, nullptr}});
  } else {
    rows_ = {letters("qwertyuiop"), letters("asdfghjkl"), letters("zxcvbnm")};
    rows_[2].push_back({kDelete, kDelete, nullptr});
    rows_.push_back(
        {{",", ",", nullptr}, {"空格", " ", nullptr}, {".", ".", nullptr}, {"换行", "\n", nullptr}});
    // An address needs its "@".
    if (type_ == KeyboardType::EmailAddress) rows_.back().insert(rows_.back().begin(), {"@", "@", nullptr});
  }
  for (auto& row : rows_) {
    for (Key& key : row) {
      key.button = std::make_shared<Button>(ButtonType::Custom);
      key.button->setTitle(key.label);
      key.button->setTitleColor(Color::blackColor());
      key.button->titleLabel()->setFont(Font::systemFont(isPad(type_) ? 24 : 18));
      key.button->setBackgroundColor(Color::whiteColor());
      key.button->layer().setCornerRadius(5);
      key.button->setHidden(key.text.empty());
      std::string text = key.text;
      key.button->addAction(ControlEvent::TouchUpInside, [text](Control&) { typeInto(text); });
      addSubview(key.button);
    }
  }
  built_ = true;
}

void KeyboardView::layoutSubviews() {
  if (!built_) rebuild();
  Rect b = bounds();
  double rowHeight = (b.height() - kGap * (rows_.size() + 1)) / rows_.size();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    auto& row = rows_[r];
    // Letter rows share the width of the longest row, so shorter rows sit centred with keys of one size.
    std::size_t widest = isPad(type_) ? row.size() : 10;
    double keyWidth = (b.width() - kGap * (widest + 1)) / widest;
    double rowWidth = 0;
    std::vector<double> widths;
    for (const Key& key : row) {
      double width = keyWidth;
      if (!isPad(type_) && key.text == " ") width = keyWidth * 5 + kGap * 4;
      if (!isPad(type_) && (key.text == "\n" || key.text == kDelete)) width = keyWidth * 2 + kGap;
      widths.push_back(width);
      rowWidth += width;
    }
    rowWidth += kGap * (row.size() - 1);
    double x = (b.width() - rowWidth) / 2;
    double y = kGap + r * (rowHeight + kGap);
    for (std::size_t k = 0; k < row.size(); ++k) {
      row[k].button->setFrame({x, y, widths[k], rowHeight});
      x += widths[k] + kGap;
    }
  }
}

}  // namespace ui
