/*
 * Signs the person in with QQ by replaying one stored script. Constructing registers the id with
 * QQApi, and script() replaces the stored outcome. authorize() records its arguments and posts the
 * outcome to the main run loop for the delegate.
 */
#include "platform/social/QQAuthorization.h"

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/social/QQApi.h"

namespace social {
namespace {

QQSignInScript& scripted() {
  static platform::ProcessValue<QQSignInScript> value;
  return value.get();
}

}  // namespace

QQAuthorization::QQAuthorization(std::string appId, std::weak_ptr<QQSessionDelegate> delegate)
    : appId_(std::move(appId)), delegate_(std::move(delegate)) {
  QQApi::shared().registerApp(appId_);
}

void QQAuthorization::script(QQSignInScript script) {
  scripted() = std::move(script);
}

void QQAuthorization::authorize(std::vector<std::string> permissions, bool inBrowser) {
  permissions_ = std::move(permissions);
  inBrowser_ = inBrowser;
  // The script is copied when authorize is called, so a script set afterwards does not change this
  // answer. The authorization is held weakly, so nothing answers if it is released before the post
  // runs, and nothing answers if the delegate is gone.
  platform::RunLoop::main().post([self = weak_from_this(), script = scripted()] {
    auto authorization = self.lock();
    if (!authorization) return;
    auto delegate = authorization->delegate_.lock();
    if (!delegate) return;
    switch (script.outcome) {
      case QQSignInScript::Outcome::SignedIn:
        // The open id is set before the delegate hears, so qqDidSignIn can read it. The other
        // outcomes leave any earlier open id in place.
        authorization->openId_ = script.openId;
        delegate->qqDidSignIn();
        break;
      case QQSignInScript::Outcome::NotSignedIn:
        delegate->qqDidNotSignIn();
        break;
      case QQSignInScript::Outcome::NoNetwork:
        delegate->qqHasNoNetwork();
        break;
      case QQSignInScript::Outcome::ViewClosed:
        delegate->qqDidCloseSignInView();
        break;
    }
  });
}

}  // namespace social
