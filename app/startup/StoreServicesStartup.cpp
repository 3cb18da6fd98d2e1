#include "app/startup/StoreServicesStartup.h"

#include <memory>

#include "Cloud4Function/bloodpressure/UploadQueueForStore.h"
#include "common/units/CurrentUserServices.h"
#include "store/StoreCurrentUserServices.h"
#include "store/services/StoreUploadQueueServices.h"

void installStoreServices() {
  StoreUploadQueueServices::install(std::make_shared<UploadQueueForStore>());
  CurrentUserServices::install(std::make_shared<StoreCurrentUserServices>());
}
