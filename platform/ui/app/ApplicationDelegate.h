#pragma once
// What the application's own code answers when the system changes the application's state. Every
// operation has a default that does nothing.

#include <string>

#include "platform/foundation/Value.h"

namespace ui {

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // `launchOptions` is a dictionary (empty for a plain launch); the answer is the delegate's to give.
  virtual bool didFinishLaunching(const platform::Value& /*launchOptions*/) { return true; }
  virtual void willResignActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didBecomeActive() {}
  virtual void willTerminate() {}
  virtual void didReceiveMemoryWarning() {}
  // Another application hands control back with a URL.
  virtual bool openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/) { return true; }
};

}  // namespace ui
