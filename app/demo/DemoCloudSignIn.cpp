#include "app/demo/DemoCloudSignIn.h"

#include <optional>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

namespace {

using platform::Value;

constexpr int kShippingServerType = 8;
constexpr int kAppBloodPressure = 6;
const Value kQueueNumber(0);

// Hears the answer of the one account request in flight.
class Answers : public NXCloudUserExistDelegate,
                public NXCloudUserRegisterDelegate,
                public NXCloudUserLoginDelegate {
 public:
  std::optional<bool> exists;
  std::optional<Value> accountID;
  std::string failure;

  // Called after each answer, for a caller that does not wait (none while one waits).
  std::function<void()> onAnswer;

  void cloudUserIsExistForQueueNub(const Value&) override {
    heard([this] { exists = true; });
  }
  void cloudUserIsNotExistForQueueNub(const Value&) override {
    heard([this] { exists = false; });
  }
  void cloudUserExistNetWorkError(const std::string& error, int, const Value&) override {
    heard([&] { failure = "the cloud did not answer (error " + error + ")"; });
  }
  void cloudUserRegisterSuccess(const Value& id, const Value&) override {
    heard([&] { accountID = id; });
  }
  void cloudUserRegisterFailed(const std::string& code, const Value&) override {
    heard([&] { failure = "registration refused (code " + code + ")"; });
  }
  void cloudUserRegisterNetWorkError(const std::string& error, int, const Value&) override {
    heard([&] { failure = "registration not answered (error " + error + ")"; });
  }
  void cloudUserLoginSuccess(const Value& id, const Value&) override {
    heard([&] { accountID = id; });
  }
  void cloudUserLoginFailed(const std::string& code, const Value&) override {
    heard([&] { failure = signInRefused(code); });
  }
  void cloudUserLoginFailedDownloadUserID(const std::string& code, const Value&, const Value&) override {
    heard([&] { failure = signInRefused(code); });
  }
  void cloudUserLoginNetWorkError(const std::string& error, int, const Value&) override {
    heard([&] { failure = "sign-in not answered (error " + error + ")"; });
  }

  // Sends a request and waits for its answer; false (with `failure` set) when none came. What an earlier
  // request left is forgotten before this one goes, so an answer heard however soon counts.
  bool await(const std::function<bool()>& send, double timeLimitSeconds) {
    exists.reset();
    accountID.reset();
    if (!send()) {
      failure = "the request was refused before it was sent";
      return false;
    }
    bool answered = platform::RunLoop::main().runUntil(
        [this] { return !failure.empty() || exists || accountID; }, timeLimitSeconds);
    if (!answered) failure = "no answer from the cloud";
    return failure.empty();
  }

 private:
  // The configured password refused: the account the cloud keeps has another, as after a change of
  // password in the window on this data folder. Says where the configured one is and where to set it back.
  static std::string signInRefused(const std::string& code) {
    std::string refused = "sign-in refused (code " + code + ")";
    if (code != std::to_string(CloudResultCode::kNameOrPasswordRefused)) return refused;
    const std::string file = platform::Configuration::defaultFile().string();
    return refused + ": this data folder's cloud keeps the demo's account " +
           platform::Configuration::shared().string("demo.account") + " (demo.account in " + file +
           ") with another password than demo.password there, as after a change of password in the window; "
           "to go on, start the window on this data folder (without NX_HEADLESS), change the password back "
           "to demo.password under 我的 → 修改密码, or run on another data folder (NX_DATA_DIR)";
  }

  template <typename Record>
  void heard(Record record) {
    record();
    if (onAnswer) onAnswer();
  }
};

// The facade configured for the blood-pressure application on the shipping servers.
std::shared_ptr<NXCloud4CoreClass> configuredFacade() {
  std::shared_ptr<NXCloud4CoreClass> facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithApp(kAppBloodPressure);
  facade->setConfigureInfoWithServerType(kShippingServerType);
  return facade;
}

// The account as the sign-in screens leave it on the phone.
std::shared_ptr<User> keepAccount(const std::string& name, const std::string& password, std::int64_t id) {
  auto context = StoreStack::shared().managedObjectContext();
  if (!context) return nullptr;
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getOneUser(name);
  if (!holder) {
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(name);
    holder->setName(platform::Configuration::shared().string("demo.displayName", name));
  }
  // Each start signs in again with what is kept already: an unchanged holder saves without a synced write.
  if (holder->password() != password) holder->setPassword(password);
  if (holder->cloudSerialNumber() != id) holder->setCloudSerialNumber(id);
  if (!NXCommDataController::saveDataToCoredataLock(context)) return nullptr;
  // The current account, its name for the cloud and whose readings are measured: one write.
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  platform::UserDefaults::Batch oneWrite(defaults);
  NXUserDatabaseControllerYQ::setCurrentUser(name);
  defaults.setString("myCurrentUN", name);
  // The demo measures for the account holder himself.
  defaults.remove("CurrentMemberUserID");
  defaults.synchronize();
  return holder;
}

std::string keptPassword() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  return holder ? holder->password().value_or("") : "";
}

// Asks whether the cloud knows the account kept on the phone and registers it when not, without waiting for
// the answers: the facade holds it while a request is out, and each request has its time limit.
class KeptAccountRegistration : public Answers, public std::enable_shared_from_this<KeptAccountRegistration> {
 public:
  using Done = std::function<void(const std::string& failure)>;

  KeptAccountRegistration(double timeLimitSeconds, Done done)
      : timeLimitSeconds_(timeLimitSeconds), done_(std::move(done)) {}

  void begin() {
    facade_ = configuredFacade();
    facade_->cloudUserExistDelegate = shared_from_this();
    facade_->cloudUserRegisterDelegate = shared_from_this();
    onAnswer = [this] { next(); };
    sent(facade_->cloudCommandUserIsExist(name_, kQueueNumber));
  }

 private:
  void next() {
    if (!failure.empty()) return finish(failure);
    if (exists && !*exists) {
      exists.reset();
      return sent(facade_->cloudCommandUserRegister(name_, password_, kQueueNumber));
    }
    finish("");
  }

  void sent(bool started) {
    if (!started) return finish("the request was refused before it was sent");
    if (timeLimit_) timeLimit_->invalidate();
    std::weak_ptr<KeptAccountRegistration> weak = weak_from_this();
    timeLimit_ = platform::RunLoop::main().scheduleTimer(timeLimitSeconds_, false, [weak](platform::Timer&) {
      if (auto self = weak.lock()) self->finish("no answer from the cloud");
    });
  }

  // Tells the caller once; the delegates go back unless the start-up has taken them since.
  void finish(const std::string& why) {
    if (!done_) return;
    if (timeLimit_) timeLimit_->invalidate();
    auto self = shared_from_this();
    if (facade_->cloudUserExistDelegate == self) facade_->cloudUserExistDelegate = nullptr;
    if (facade_->cloudUserRegisterDelegate == self) facade_->cloudUserRegisterDelegate = nullptr;
    Done done = std::move(done_);
    done_ = nullptr;
    done(why);
  }

  const std::string name_ = platform::Configuration::shared().string("demo.account");
  // The password the phone keeps, which the start-up's sign-in sends.
  const std::string password_ = keptPassword();
  double timeLimitSeconds_;
  Done done_;
  std::shared_ptr<NXCloud4CoreClass> facade_;
  platform::TimerRef timeLimit_;
};

}  // namespace

DemoCloudSignIn::Outcome DemoCloudSignIn::run(double timeLimitSeconds) {
  const std::string name = platform::Configuration::shared().string("demo.account");
  const std::string password = platform::Configuration::shared().string("demo.password");
  std::shared_ptr<NXCloud4CoreClass> facade = configuredFacade();
  auto answers = std::make_shared<Answers>();
  facade->cloudUserExistDelegate = answers;
  facade->cloudUserRegisterDelegate = answers;
  facade->cloudUserLoginDelegate = answers;

  Outcome outcome;
  bool signedIn =
      answers->await([&] { return facade->cloudCommandUserIsExist(name, kQueueNumber); }, timeLimitSeconds);
  if (signedIn && !*answers->exists) {
    outcome.registered = true;
    signedIn = answers->await([&] { return facade->cloudCommandUserRegister(name, password, kQueueNumber); },
                              timeLimitSeconds);
  }
  if (signedIn)
    signedIn = answers->await([&] { return facade->cloudCommandUserLogin(name, password, kQueueNumber); },
                              timeLimitSeconds);
  facade->cloudUserExistDelegate = nullptr;
  facade->cloudUserRegisterDelegate = nullptr;
  facade->cloudUserLoginDelegate = nullptr;
  if (!signedIn) {
    outcome.failure = answers->failure;
    return outcome;
  }

  outcome.holder = keepAccount(name, password, answers->accountID->integerValue());
  if (!outcome.holder) {
    outcome.failure = "the account could not be kept in the store";
    return outcome;
  }
  CloudMode::setCloudModel(kShippingServerType, outcome.holder);
  return outcome;
}

bool DemoCloudSignIn::phoneNeverHeldAnAccount() {
  // Both traces count: a logout leaves the current user "0" and the account's row, a guest the guest; a store
  // made new in place of a damaged one still has the current user set.
  return !platform::UserDefaults::standard().has("CurrentUserKey") &&
         !NXUserDatabaseControllerYQ::getAllUser();
}

bool DemoCloudSignIn::isKept() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // Whatever password the phone keeps: the person may have changed it since, and the start-up's sign-in
  // takes it (or asks for the cloud's).
  return holder && holder->NuvexaCloud() == platform::Configuration::shared().string("demo.account") &&
         !holder->password().value_or("").empty() && holder->cloudSerialNumber();
}

void DemoCloudSignIn::registerKeptAccount(double timeLimitSeconds,
                                          std::function<void(const std::string& failure)> done) {
  std::make_shared<KeptAccountRegistration>(timeLimitSeconds, std::move(done))->begin();
}
