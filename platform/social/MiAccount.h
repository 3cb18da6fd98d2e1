#pragma once
// The Xiaomi account object of the Xiaomi smart-home client library, as a stand-in: made with the
// application's Xiaomi id and redirect address, it loads and saves its state, signs in through the library's
// own interface and answers its passport delegate, then fetches the signed-in user's profile and open id.
// Nothing leaves the machine: what the Xiaomi account on this phone does is scripted (MiAccountScript) by
// tests or the demo; without a script the person closes the sign-in interface (a cancel). Every answer
// comes later on the main run loop. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace social {

class MiAccount;

struct MiProfile {
  std::string userId;
  std::string name;
  std::string iconUrl;
};

class MiPassportDelegate {
 public:
  virtual ~MiPassportDelegate() = default;
  virtual void passportDidLogin(MiAccount& /*account*/) {}
  virtual void passportDidFail(MiAccount& /*account*/, const std::string& /*error*/) {}
  virtual void passportDidCancel(MiAccount& /*account*/) {}
  virtual void passportDidLogout(MiAccount& /*account*/) {}
  virtual void passportAccessTokenInvalidOrExpired(MiAccount& /*account*/) {}
};

// What the phone's Xiaomi account does when an application asks it.
struct MiAccountScript {
  enum class SignIn { Succeed, Fail, Cancel, TokenInvalid };
  SignIn signIn = SignIn::Cancel;
  // nullopt: the request fails.
  std::optional<MiProfile> profile;
  std::optional<std::string> openId;
  // How long the person takes in the library's sign-in interface.
  double signInSeconds = 0;
};

class MiAccount : public std::enable_shared_from_this<MiAccount> {
 public:
  using ProfileAnswer =
      std::function<void(const std::optional<MiProfile>& profile, const std::string& error)>;
  using OpenIdAnswer =
      std::function<void(const std::optional<std::string>& openId, const std::string& error)>;

  MiAccount(std::string appId, std::string redirectUrl);

  static void script(MiAccountScript script);
  static const MiAccountScript& scripted();
  // How many sign-ins applications started, for tests.
  static int loginCount();

  const std::string& appId() const { return appId_; }
  const std::string& redirectUrl() const { return redirectUrl_; }
  void setPassportDelegate(std::weak_ptr<MiPassportDelegate> delegate) { delegate_ = std::move(delegate); }

  // The account's state kept by the library between runs: signed in or not, and its access token.
  void loadState();
  void saveState();
  bool isLoggedIn() const { return loggedIn_; }
  const std::string& accessToken() const { return accessToken_; }

  void login();
  void requestProfile(ProfileAnswer answer);
  void requestOpenId(OpenIdAnswer answer);

 private:
  std::string appId_;
  std::string redirectUrl_;
  std::weak_ptr<MiPassportDelegate> delegate_;
  bool loggedIn_ = false;
  std::string accessToken_;
};

}  // namespace social
