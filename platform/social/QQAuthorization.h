#pragma once
// The QQ client library's authorisation object, as a stand-in. Made with an application's QQ id, it
// registers that id with the library (QQApi); made with a session delegate too, it signs the person in:
// asked to authorise permissions, the library shows its own sign-in (in the QQ application or the browser)
// and answers the delegate later on the main run loop. Nothing leaves the machine: what the QQ account on
// this phone does is scripted (QQSignInScript) by tests; without a script the person leaves the sign-in
// without signing in. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace social {

class QQSessionDelegate {
 public:
  virtual ~QQSessionDelegate() = default;
  // The authorisation object now holds the person's open id (empty when QQ gave none).
  virtual void qqDidSignIn() {}
  virtual void qqDidNotSignIn() {}
  virtual void qqHasNoNetwork() {}
  // The library's sign-in view closed.
  virtual void qqDidCloseSignInView() {}
};

// What the phone's QQ account does when an application asks it to authorise.
struct QQSignInScript {
  enum class Outcome { SignedIn, NotSignedIn, NoNetwork, ViewClosed };
  Outcome outcome = Outcome::NotSignedIn;
  std::string openId = {};
};

class QQAuthorization : public std::enable_shared_from_this<QQAuthorization> {
 public:
  explicit QQAuthorization(std::string appId, std::weak_ptr<QQSessionDelegate> delegate = {});

  static void script(QQSignInScript script);

  const std::string& appId() const { return appId_; }
  // Asks the person to sign in and grant `permissions`; the delegate hears the outcome.
  void authorize(std::vector<std::string> permissions, bool inBrowser);
  // What the last authorize() asked, for tests.
  const std::vector<std::string>& permissions() const { return permissions_; }
  bool inBrowser() const { return inBrowser_; }
  const std::string& openId() const { return openId_; }

 private:
  std::string appId_;
  std::weak_ptr<QQSessionDelegate> delegate_;
  std::vector<std::string> permissions_;
  bool inBrowser_ = false;
  std::string openId_;
};

}  // namespace social
