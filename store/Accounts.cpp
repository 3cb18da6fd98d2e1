/*
 * Finds, creates and deletes the store's User rows and tracks which one is current. The current
 * user is the account name stored under "CurrentUserKey" in the user defaults, looked up through
 * getOneUser, which matches the account name ignoring case. The one-argument look-ups use the
 * shared store context and forward to the overloads that take a context. Rows inserted or deleted
 * here are not saved.
 */
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

namespace {

using objectstore::FetchRequest;
using objectstore::Predicate;

constexpr const char* kCurrentUserKey = "CurrentUserKey";
constexpr const char* kGuestName = "Guest";

std::shared_ptr<User> firstUser(const std::shared_ptr<objectstore::Context>& context, Predicate condition) {
  if (!context) return nullptr;
  FetchRequest request;
  request.predicate = std::move(condition);
  auto users = context->fetch<User>(request);
  return users.empty() ? nullptr : users.front();
}

std::shared_ptr<User> currentUserIn(const std::shared_ptr<objectstore::Context>& context) {
  platform::Value name = platform::UserDefaults::standard().object(kCurrentUserKey);
  // A value that is not text, or the text "0", means nobody is signed in.
  if (!name.isString() || name.string() == "0") return nullptr;
  return NXUserDatabaseControllerYQ::getOneUser(name.string(), context);
}

}  // namespace

// Returns the address of a function-local static: one fixed pointer per process, used only for its
// identity.
const void* NXUserDatabaseControllerYQ::classObject() {
  static const char kClass = 0;
  return &kClass;
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getCurrentUser() {
  return currentUserIn(StoreStack::shared().managedObjectContext());
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getCurrentUserWithContext(
    const std::shared_ptr<objectstore::Context>& context) {
  return currentUserIn(context);
}

void NXUserDatabaseControllerYQ::setCurrentUser(const std::string& name) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(kCurrentUserKey, name);
  defaults.synchronize();
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getOneUser(const std::string& name) {
  return getOneUser(name, StoreStack::shared().managedObjectContext());
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getOneUser(
    const std::string& name, const std::shared_ptr<objectstore::Context>& context) {
  if (name.empty()) return nullptr;
  // Equality ignoring case, never a pattern: "*", "?" and "%" in a name match only themselves.
  return firstUser(context, Predicate::equalIgnoringCase("NuvexaCloud", name));
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getOneUserYQ(const std::string& name) {
  return getOneUser(name);
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getOneUserViaUserID(const std::string& userID) {
  return getOneUserViaUserID(userID, StoreStack::shared().managedObjectContext());
}

std::shared_ptr<User> NXUserDatabaseControllerYQ::getOneUserViaUserID(
    const std::string& userID, const std::shared_ptr<objectstore::Context>& context) {
  if (userID.empty()) return nullptr;
  // The identifier is converted to a number before matching, so "42" finds the row with cloud
  // serial number 42.
  return firstUser(context, Predicate::equal("cloudSerialNumber", platform::Value(userID).intValue()));
}

// Never returns an empty list: a missing context and a store with no users both give nullopt.
std::optional<std::vector<std::shared_ptr<User>>> NXUserDatabaseControllerYQ::getAllUser() {
  auto context = StoreStack::shared().managedObjectContext();
  if (!context) return std::nullopt;
  auto users = context->fetch<User>(FetchRequest{});
  if (users.empty()) return std::nullopt;
  return users;
}

// Returns true whether or not a user was found; the deletion goes through the user's own context.
bool NXUserDatabaseControllerYQ::deleteOneUser(const std::string& name) {
  if (auto user = getOneUser(name)) {
    if (auto context = user->managedObjectContext()) context->deleteObject(user);
  }
  return true;
}

bool NXUserDatabaseControllerYQ::isHaveGuestUser() {
  return getOneUser(kGuestName) != nullptr;
}

// Adds a new Guest row on each call, with fixed profile values; createGuestUser is the guarded
// entry that first checks whether one exists.
void NXUserDatabaseControllerYQ::addGuestUser() {
  auto context = StoreStack::shared().managedObjectContext();
  if (!context) return;
  auto guest = context->insertNewObject<User>();
  guest->setNuvexaCloud(kGuestName);
  guest->setName(kGuestName);
  guest->setCloudSerialNumber(1);
  // The guest's fixed placeholder password is a setting, not a constant of the program.
  guest->setPassword(platform::Configuration::shared().string("store.guestPassword"));
  guest->setSex(1);
  // The age is stored as given, not derived from the birthday below.
  guest->setAge(30);
  guest->setBirthday(getDateFromString("1982-10-19 12:30:00"));
  guest->setHeight(165.0);
  guest->setWeightCurrent(58.0);
}

void NXUserDatabaseControllerYQ::createGuestUser() {
  if (!isHaveGuestUser()) addGuestUser();
}

// No current user counts as normal. "Demo" and "Guest" are compared with exact case here, unlike
// the case-ignoring look-up, and a user without an account name counts as normal.
bool NXUserDatabaseControllerYQ::isNormalUser() {
  auto user = getCurrentUser();
  if (!user) return true;
  auto name = user->NuvexaCloud();
  return !(name && (*name == "Demo" || *name == kGuestName));
}

// Unlike isNormalUser, nobody signed in answers false.
bool NXUserDatabaseControllerYQ::isNormalUserForAMInit() {
  return getCurrentUser() != nullptr && isNormalUser();
}
