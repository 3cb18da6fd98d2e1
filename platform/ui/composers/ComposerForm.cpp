#include "platform/ui/composers/ComposerForm.h"

#include <vector>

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
  auto title = std::make_shared<Label>();
  title->setText(content.title);
  title->setFont(Font::boldSystemFont(17));
  title->setTextAlignment(TextAlignment::Center);
  bar->addSubview(title);

  struct Placed {
    std::shared_ptr<Button> button;
    double x;
    double width;
  };
  std::vector<Placed> buttons;
  double right = screen.width() - 8;
  for (std::size_t i = 0; i < content.buttons.size(); ++i) {
    auto button = std::make_shared<Button>(ButtonType::System);
    button->setTitle(content.buttons[i].first);
    button->titleLabel()->setFont(i == content.buttons.size() - 1 ? Font::boldSystemFont(17)
                                                                  : Font::systemFont(17));
    auto action = content.buttons[i].second;
    button->addAction(ControlEvent::TouchUpInside, [action](Control&) { action(); });
    bar->addSubview(button);
    // The first button sits on the left, the others from the right edge inwards.
    double width = button->sizeThatFits({}).width + 8;
    double x = 8;
    if (i > 0) {
      right -= width;
      x = right;
      right -= 4;
    }
    buttons.push_back({std::move(button), x, width});
  }
  // A centred title that would run under the buttons (a composer with many outcomes) takes a row of its own
  // above them.
  double titleHalf = title->sizeThatFits({}).width / 2;
  double middle = screen.width() / 2;
  bool crowded = false;
  for (const Placed& placed : buttons)
    crowded = crowded || (placed.x < middle + titleHalf && placed.x + placed.width > middle - titleHalf);
  title->setFrame(crowded ? Rect{0, 20, screen.width(), 22} : Rect{0, 20, screen.width(), 44});
  for (const Placed& placed : buttons)
    placed.button->setFrame(crowded ? Rect{placed.x, 42, placed.width, 22}
                                    : Rect{placed.x, 20, placed.width, 44});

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
