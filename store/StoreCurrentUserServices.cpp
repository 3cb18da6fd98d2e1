/*
 * The signed-in user's height as a float, or zero when there is no user or no height.
 */
#include "store/StoreCurrentUserServices.h"

#include "store/NXUserDatabaseControllerYQ.h"

float StoreCurrentUserServices::currentUserHeight() const {
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  return user ? static_cast<float>(user->height().value_or(0)) : 0.0f;
}
