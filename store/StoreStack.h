#pragma once
// The store stack the application delegate carries: the object model, the SQLite store
// "Nuvexa_Domivara.sqlite" directly in documents/, and the one context of the main thread, each made on first
// use and kept for the life of the process. A store file that cannot be read is moved aside (kept under a
// time-stamped name) and a new one created; a store made new (so also when its file was missing) has the
// downloads that fill it start from the beginning. When no store can be opened at all the context is null
// and the store's lookups answer nothing.

#include <filesystem>
#include <memory>

#include "platform/foundation/ProcessValue.h"
#include "store/objectstore/Context.h"
#include "store/objectstore/Model.h"
#include "store/objectstore/PersistentStore.h"

class StoreStack {
 public:
  static constexpr const char* kStoreFileName = "Nuvexa_Domivara.sqlite";

  static StoreStack& shared();

  std::filesystem::path applicationDocumentsDirectory() const;
  std::shared_ptr<const objectstore::Model> managedObjectModel() const;
  std::shared_ptr<objectstore::PersistentStore> persistentStoreCoordinator();
  std::shared_ptr<objectstore::Context> managedObjectContext();
  // Saves the context when it exists and has changes. A failed save is logged and answered false; the
  // changes stay pending.
  bool saveContext();
  // Closes the store file at the end of the process, which folds its write-ahead log into it, and forgets
  // the context; records still held fail their later saves. The next use opens the file again.
  void close();

 private:
  friend class platform::ProcessValue<StoreStack>;  // the one that makes it
  StoreStack() = default;

  bool opened_ = false;
  std::shared_ptr<objectstore::PersistentStore> store_;
  std::shared_ptr<objectstore::Context> context_;
};
