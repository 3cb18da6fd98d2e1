#include "store/StoreStack.h"

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"
#include "store/articles/ArticleDownloads.h"
#include "store/model/StoreModel.h"
#include "store/services/StoreDownloadServices.h"

namespace {

// A new store holds nothing the downloads brought into the one before it (a file missing, or kept aside as
// damaged): they begin again, so that only what the cloud does not hold is lost.
void downloadFromTheStart() {
  articles::downloadFromTheStart();
  if (auto downloads = StoreDownloadServices::installed()) downloads->downloadFromTheStart();
}

}  // namespace

StoreStack& StoreStack::shared() {
  static platform::ProcessValue<StoreStack> stack;
  return stack.get();
}

std::filesystem::path StoreStack::applicationDocumentsDirectory() const {
  return platform::AppDirectories::documents();
}

std::shared_ptr<const objectstore::Model> StoreStack::managedObjectModel() const {
  return StoreModel::current();
}

std::shared_ptr<objectstore::PersistentStore> StoreStack::persistentStoreCoordinator() {
  if (!opened_) {
    opened_ = true;
    objectstore::StoreOptions options;
    options.madeNew = downloadFromTheStart;
    store_ = objectstore::PersistentStore::open(
        managedObjectModel(), applicationDocumentsDirectory() / kStoreFileName, nullptr, options);
  }
  return store_;
}

std::shared_ptr<objectstore::Context> StoreStack::managedObjectContext() {
  if (!context_) {
    if (auto store = persistentStoreCoordinator()) context_ = objectstore::Context::create(store);
  }
  return context_;
}

void StoreStack::close() {
  if (store_) store_->close();
  context_.reset();
  store_.reset();
  opened_ = false;
}

bool StoreStack::saveContext() {
  if (!context_ || !context_->hasChanges()) return true;
  objectstore::StoreError error;
  if (context_->save(&error)) return true;
  platform::logError("store: saving at termination failed: " + error.message);
  return false;
}
