#pragma once
// What the family pages pushed over the home screen add to the shared pushed-page dress
// (common/shell/PushedPage): their right bar button.

#include <functional>
#include <string>

namespace ui {
class ViewController;
}

namespace family_pages {

// A plain right bar button titled with the string-table text of `key` in the pages' orange; `action` runs
// while the page lives.
void setRightButton(ui::ViewController& page, const std::string& key, std::function<void()> action);

}  // namespace family_pages
