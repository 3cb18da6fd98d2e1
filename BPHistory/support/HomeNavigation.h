#pragma once
// The history pages' moves on the home screen's navigation stack: pushing a screen, the current-page
// marker, and the result screen of a reading, opened by name so that the measurement screens stay out of
// this folder.

#include <memory>
#include <string>

class BPMeasureResult;

namespace ui {
class NavigationController;
class ViewController;
}  // namespace ui

namespace home_navigation {

inline constexpr char kResultScreen[] = "BPReasultViewController";
// Pushed screens mark the home screen with 2 while they show and 1 when they go back.
inline constexpr int kPushedPage = 2;
inline constexpr int kBackOnHome = 1;

// The home screen's navigation controller; null before the shell made the home screen.
std::shared_ptr<ui::NavigationController> navigationController();
void push(std::shared_ptr<ui::ViewController> screen);
void setCurrentPage(int page);
// With the current family member, or none for the account holder; nothing when no result screen is
// registered.
void openResultScreen(const std::shared_ptr<BPMeasureResult>& reading, const std::string& pageFrom);

}  // namespace home_navigation
