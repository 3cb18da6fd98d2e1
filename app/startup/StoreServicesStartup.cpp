/*
 * Fills the three service slots the store relies on with their implementations: the upload queue,
 * the downloads and the current-user services.
 */
#include "app/startup/StoreServicesStartup.h"

#include <memory>

#include "Cloud4Function/bloodpressure/UploadQueueForStore.h"
#include "Cloud4Function/datadelegate/DownloadsForStore.h"
#include "common/units/CurrentUserServices.h"
#include "store/StoreCurrentUserServices.h"
#include "store/services/StoreDownloadServices.h"
#include "store/services/StoreUploadQueueServices.h"

void installStoreServices() {
  StoreUploadQueueServices::install(std::make_shared<UploadQueueForStore>());
  StoreDownloadServices::install(std::make_shared<DownloadsForStore>());
  CurrentUserServices::install(std::make_shared<StoreCurrentUserServices>());
}
