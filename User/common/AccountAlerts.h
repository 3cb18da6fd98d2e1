#pragma once
// The modal alerts of the account screens: a title (may be empty), a message and one button. Texts are
// shown as given: a caller passes keys of the string table through platform::localized where the text is
// such a key. An alert with a handler runs it once, when its button is pressed.

#include <functional>
#include <memory>
#include <string>

namespace ui {
class AlertView;
}

namespace account_alerts {

// A localised key.
std::string L(const std::string& key);

std::shared_ptr<ui::AlertView> show(const std::string& title, const std::string& message,
                                    const std::string& button = L("OK"), std::function<void()> onButton = {});

}  // namespace account_alerts
