#pragma once
// What every family page pushed over the home screen does alike: its title (centred, side margin 60) and
// back button, the home screen's depth marker (2 while it shows, 1 once it went back), and its moves on the
// home screen's navigation stack.

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace family_pages {

inline constexpr int kPushedPage = 2;
inline constexpr int kBackOnHome = 1;

// The title is the string-table text of `title`; the back button runs `back` while the page lives.
void showTitle(ui::ViewController& page, const std::string& title, std::function<void()> back);
// A plain right bar button titled with the string-table text of `key` in the pages' orange; `action` runs
// while the page lives.
void setRightButton(ui::ViewController& page, const std::string& key, std::function<void()> action);
void setHomeCurrentPage(int page);
// Pushes the page onto the home screen's navigation stack, animated; nothing without a home screen.
void push(std::shared_ptr<ui::ViewController> page);
// Pops the page off its navigation stack, animated.
void pop(ui::ViewController& page);

}  // namespace family_pages
