/*
 * Finds the demo account holder by its login name, or creates and saves one. It then makes that
 * holder the current user with no member chosen. A missing store context or a failed save returns
 * null before the current user changes.
 */
#include "app/demo/DemoAccountHolder.h"

#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

std::shared_ptr<User> DemoAccountHolder::signIn() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getOneUser(kLoginName);
  if (!holder) {
    auto context = StoreStack::shared().managedObjectContext();
    if (!context) return nullptr;
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(kLoginName);
    holder->setName(kDisplayName);
    holder->setCloudSerialNumber(kCloudSerialNumber);
    if (!NXCommDataController::saveDataToCoredataLock(context)) return nullptr;
  }
  NXUserDatabaseControllerYQ::setCurrentUser(kLoginName);
  // The demo measures for the account holder himself.
  platform::UserDefaults::standard().remove("CurrentMemberUserID");
  return holder;
}
