#pragma once
// The phone going over to another application (the WeChat or QQ application taking a request) and that
// application handing control back with a URL, as the application meets both: it goes to the background,
// and on the way back to the foreground it is asked to open the URL.

#include <string>

namespace social {

// Once the event under way is done (the request has gone out), the application goes to the background.
void switchToOtherApplication();
// The other application, named by its identifier, hands back `url`: the application comes to the
// foreground, opens the URL, and becomes active.
void handBackToApplication(const std::string& url, const std::string& sourceApplication);

}  // namespace social
