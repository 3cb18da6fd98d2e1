#include "platform/ui/composers/ComposerForm.h"

#include "platform/ui/geometry/Screen.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kBarHeight = 64;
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
  auto title = std::make_shared<Label>(Rect{0, 20, screen.width(), 44});
  title->setText(content.title);
  title->setFont(Font::boldSystemFont(17));
  title->setTextAlignment(TextAlignment::Center);
  bar->addSubview(title);
  // The first button sits on the left, the others from the right edge inwards.
  double right = screen.width() - 8;
  for (std::size_t i = 0; i < content.buttons.size(); ++i) {
    auto button = std::make_shared<Button>(ButtonType::System);
    button->setTitle(content.buttons[i].first);
    button->titleLabel()->setFont(i == content.buttons.size() - 1 ? Font::boldSystemFont(17)
                                                                  : Font::systemFont(17));
    double width = button->sizeThatFits({}).width + 8;
    if (i == 0) {
      button->setFrame({8, 20, width, 44});
    } else {
      right -= width;
      button->setFrame({right, 20, width, 44});
      right -= 4;
    }
    auto action = content.buttons[i].second;
    button->addAction(ControlEvent::TouchUpInside, [action](Control&) { action(); });
    bar->addSubview(button);
  }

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

}  // namespace ui
