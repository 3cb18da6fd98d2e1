#pragma once
// The one place records live: an identity map (a row is one live record however it is reached), the
// tracking of inserted, changed and deleted records, fetches that see those pending changes, and a save that
// writes all of them in one transaction. Used on the main thread only.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/objectstore/FetchPlan.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/PersistentStore.h"
#include "store/objectstore/Predicate.h"
#include "store/objectstore/StoreError.h"

namespace objectstore {

class Context : public std::enable_shared_from_this<Context> {
 public:
  static std::shared_ptr<Context> create(std::shared_ptr<PersistentStore> store);

  const Model& model() const { return store_->model(); }
  PersistentStore& persistentStore() const { return *store_; }

  // A new record, pending until the next save; null for an unknown entity.
  std::shared_ptr<ManagedObject> insertNewObject(std::string_view entityName);
  template <typename T>
  std::shared_ptr<T> insertNewObject() {
    return std::static_pointer_cast<T>(insertNewObject(T::kEntityName));
  }
  // Removes the record at the next save. Records that point at it through a to-one relationship are
  // detached from it (their relationship becomes empty), never deleted with it.
  void deleteObject(const std::shared_ptr<ManagedObject>& object);

  // The live records that match, pending changes included. Empty, with the reason in `error`, on failure.
  std::vector<std::shared_ptr<ManagedObject>> executeFetchRequest(const FetchRequest& request,
                                                                  StoreError* error = nullptr);
  template <typename T>
  std::vector<std::shared_ptr<T>> fetch(FetchRequest request, StoreError* error = nullptr) {
    request.entityName = T::kEntityName;
    std::vector<std::shared_ptr<ManagedObject>> found = executeFetchRequest(request, error);
    std::vector<std::shared_ptr<T>> typed;
    typed.reserve(found.size());
    for (auto& object : found) typed.push_back(std::static_pointer_cast<T>(std::move(object)));
    return typed;
  }
  // The record of that row, or null when the row does not exist (or is deleted).
  std::shared_ptr<ManagedObject> existingObjectWithID(ObjectID id, StoreError* error = nullptr);

  bool hasChanges() const;
  // Writes every pending change in one transaction. On failure nothing is written and every change stays
  // pending, so a later save can write it.
  bool save(StoreError* error = nullptr);

 private:
  friend class ManagedObject;

  explicit Context(std::shared_ptr<PersistentStore> store);
  std::shared_ptr<ManagedObject> registered(ObjectID id) const;
  void registerObject(const std::shared_ptr<ManagedObject>& object);
  std::shared_ptr<ManagedObject> makeRecord(const EntityDescription& entity, std::int64_t primaryKey);
  std::shared_ptr<ManagedObject> materialize(const EntityTable& table, const SqliteStatement& row);
  void trackChange(ManagedObject& object);
  bool writeRows(StoreError* error);
  bool writeSecrets(StoreError* error);
  void finishSave(bool secretsWritten);
  std::string secretService() const;
  static std::string secretAccount(const ManagedObject& object, std::size_t attribute);

  // Relationship upkeep, called by records.
  std::vector<std::shared_ptr<ManagedObject>> membersOf(const ManagedObject& owner, std::size_t relationship);
  void relate(ManagedObject& object, std::size_t relationship, const std::shared_ptr<ManagedObject>& target);
  std::shared_ptr<ManagedObject> relatedObject(const ManagedObject& object, std::size_t relationship);
  void loadSecret(const ManagedObject& object, std::size_t attribute) const;

  std::shared_ptr<PersistentStore> store_;
  std::unordered_map<ObjectID, std::weak_ptr<ManagedObject>, ObjectIDHash> registry_;
  std::size_t registryPurgeSize_ = 1024;
  // Records with pending changes, in the order they first changed; held until saved.
  std::vector<std::shared_ptr<ManagedObject>> changes_;
  std::vector<std::vector<ManagedObject*>> changesByEntity_;
};

}  // namespace objectstore
