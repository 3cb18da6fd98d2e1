#pragma once
// What every page of the content screens does on the home screen's navigation stack: its title and back
// button, the home screen's depth marker (2 while a pushed page shows, 1 once it went back), pushing and
// popping with animation.

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace content_pages {

inline constexpr int kPushedPage = 2;
inline constexpr int kBackOnHome = 1;

// The title centred with side margins of 60 points, and the back button running `back` while the page lives.
void showTitleAndBackButton(ui::ViewController& page, const std::string& title, std::function<void()> back);
void setHomeCurrentPage(int page);
// Onto the home screen's navigation stack; nothing without a home screen.
void push(std::shared_ptr<ui::ViewController> page);
void pop(ui::ViewController& page);

}  // namespace content_pages
