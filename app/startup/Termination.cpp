#include "app/startup/Termination.h"

#include "store/StoreStack.h"

void terminateApplication() {
  StoreStack::shared().saveContext();
  StoreStack::shared().close();
}
