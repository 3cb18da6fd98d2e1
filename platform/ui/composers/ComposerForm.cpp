#include "platform/ui/composers/ComposerForm.h"

#include "platform/ui/geometry/Screen.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kBarHeight = 64;
constexpr double kTitleInset = 70;
constexpr double kRowHeight = 36;
const Color kRule = Color::rgb(200, 199, 204);

}  // namespace

std::shared_ptr<View> makeComposerForm(const ComposerFormContent& content) {
  Rect screen = Screen::bounds();
  auto form = std::make_shared<View>(screen);
  form->setBackgroundColor(Color::whiteColor());

  auto bar = std::make_shared<View>(Rect{0, 0, screen.width(), kBarHeight});
  bar->setBackgroundColor(Color::rgb(247, 247, 247));
  form->addSubview(bar);
  // The title between the two buttons, under the status bar.
  auto title = std::make_shared<Label>(
      Rect{kTitleInset, kStatusBarHeight, screen.width() - 2 * kTitleInset, kBarHeight - kStatusBarHeight});
  title->setText(content.title);
  title->setFont(Font::boldSystemFont(17));
  title->setTextAlignment(TextAlignment::Center);
  bar->addSubview(title);
  auto addButton = [&](const std::string& text, const Font& font, const std::function<void()>& action,
                       bool onTheRight) {
    auto button = std::make_shared<Button>(ButtonType::System);
    button->setTitle(text);
    button->titleLabel()->setFont(font);
    button->addAction(ControlEvent::TouchUpInside, [action](Control&) { action(); });
    double width = button->sizeThatFits({}).width + 16;
    double x = onTheRight ? screen.width() - width : 0;
    button->setFrame({x, kStatusBarHeight, width, kBarHeight - kStatusBarHeight});
    bar->addSubview(button);
  };
  addButton("取消", Font::systemFont(17), content.cancel, false);
  addButton("发送", Font::boldSystemFont(17), content.send, true);

  double y = kBarHeight;
  for (const auto& [caption, value] : content.fields) {
    auto label = std::make_shared<Label>(Rect{15, y, screen.width() - 30, kRowHeight});
    label->setText(caption + " " + value);
    label->setFont(Font::systemFont(15));
    label->setTextColor(Color::darkGrayColor());
    form->addSubview(label);
    auto rule = std::make_shared<View>(Rect{15, y + kRowHeight - 0.5, screen.width() - 15, 0.5});
    rule->setBackgroundColor(kRule);
    form->addSubview(rule);
    y += kRowHeight;
  }
  auto body = std::make_shared<TextView>(Rect{10, y + 4, screen.width() - 20, screen.height() - y - 8});
  body->setFont(Font::systemFont(15));
  body->setEditable(false);
  body->setText(content.body);
  form->addSubview(body);
  return form;
}

std::string joinedItems(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace ui
