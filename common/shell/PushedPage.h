#pragma once
// What every page pushed over the home screen has: its title and back button as the navigation bar shows
// them, and the home screen's depth marker (2 while a pushed page shows, 1 once it went back).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controllers/ViewController.h"

// The home screen's depth marker while a pushed page shows, and once it went back.
inline constexpr int kHomePushedPage = 2;
inline constexpr int kHomeBackOnHome = 1;

// The title centred with a side margin of 60 points, and the back button running `back` while the page lives.
void showPageTitle(ui::ViewController& page, const std::string& title, std::function<void()> back);
void setHomeCurrentPage(int page);
// Pushes the page onto the home screen's navigation stack, animated; nothing without a home screen.
void pushPage(std::shared_ptr<ui::ViewController> page);
// Pops the page off its navigation stack, animated.
void popPage(ui::ViewController& page);

// A pushed page as it loads: the depth marker 2, its title and a back button that runs the page's own
// back() while the page lives.
template <class Page>
void dressPushedPage(Page& page, const std::string& title) {
  setHomeCurrentPage(kHomePushedPage);
  std::weak_ptr<Page> weak = page.template weakAs<Page>();
  showPageTitle(page, title, [weak] {
    if (auto shown = weak.lock()) shown->back();
  });
}
// A pushed page going back: the depth marker 1, and the page popped.
void leavePushedPage(ui::ViewController& page);
