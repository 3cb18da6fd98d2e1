/*
 * Tracks changes to records of one store in memory, answers fetches that mix file rows with those
 * changes, and writes them back on save. A registry maps each ObjectID to a weak pointer so one ID
 * is one instance, while changes_ holds every inserted, updated or deleted record strongly and
 * changesByEntity_ indexes the same records by entity for fetches. save writes rows and primary
 * keys in one transaction, then secrets to the keychain, then finishSave resets states. To-one
 * links live as primary keys in relatedKeys_; inverse to-many sets in members_ are loaded by
 * membersOf and kept in step only once loaded.
 */
#include "store/objectstore/Context.h"

#include <algorithm>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/Log.h"
#include "store/objectstore/AttributeValues.h"

namespace objectstore {
namespace {

// Resets a kept statement when the scope that uses it ends, however it ends.
class StatementUse {
 public:
  explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.reset(); }

 private:
  SqliteStatement& statement_;
};

// Always returns false so a caller can return it directly; error may be null, and the message puts
// what was being done before SQLite's own text.
bool sqlFailure(SqliteDatabase& database, StoreError* error, const std::string& what) {
  SqliteError last = database.lastError();
  if (error) *error = {last.code, what + ": " + last.message};
  return false;
}

}  // namespace

// Records keep weak_from_this() of their context, which is empty unless a shared_ptr owns the
// context, so every context comes from here.
std::shared_ptr<Context> Context::create(std::shared_ptr<PersistentStore> store) {
  return std::shared_ptr<Context>(new Context(std::move(store)));
}

Context::Context(std::shared_ptr<PersistentStore> store) : store_(std::move(store)) {
  // One pending list per entity index, so later changesByEntity_[index] lookups stay in range.
  changesByEntity_.resize(store_->model().entities().size());
}

// Null for an unknown ID and for a record nobody holds any more; changed records do not expire,
// since changes_ keeps them alive.
std::shared_ptr<ManagedObject> Context::registered(ObjectID id) const {
  auto found = registry_.find(id);
  return found == registry_.end() ? nullptr : found->second.lock();
}

void Context::registerObject(const std::shared_ptr<ManagedObject>& object) {
  // Unchanged records are held weakly: one nobody uses any more is read again from the file when needed.
  if (registry_.size() >= registryPurgeSize_) {
    std::erase_if(registry_, [](const auto& entry) { return entry.second.expired(); });
    registryPurgeSize_ = std::max<std::size_t>(1024, registry_.size() * 2);
  }
  // Replaces any expired entry left for the same ID.
  registry_[object->objectID()] = object;
}

// Shared by insertNewObject and materialize: sets entity, context and key, with every to-one key
// 0, which relate uses for no target.
std::shared_ptr<ManagedObject> Context::makeRecord(const EntityDescription& entity, std::int64_t primaryKey) {
  std::shared_ptr<ManagedObject> object = entity.makeObject();
  object->entity_ = &entity;
  object->context_ = weak_from_this();
  object->primaryKey_ = primaryKey;
  // The values are filled in by the caller, in attribute order.
  object->values_.reserve(entity.attributes.size());
  object->relatedKeys_.assign(entity.relationships.size(), 0);
  // Only to-many relationships keep members.
  if (entity.hasToMany) object->members_.resize(entity.relationships.size());
  // Every secret starts Loaded, so a new record never asks the keychain; materialize lowers
  // fetched secrets to NotLoaded.
  if (entity.hasSecrets)
    object->secretStates_.assign(entity.attributes.size(), ManagedObject::SecretState::Loaded);
  return object;
}

std::shared_ptr<ManagedObject> Context::materialize(const EntityTable& table, const SqliteStatement& row) {
  const EntityDescription& entity = table.entity();
  // Column 0 of each select is the primary key.
  std::shared_ptr<ManagedObject> object = makeRecord(entity, row.columnInteger(0));
  // Secrets are read from the keychain when first asked for.
  for (std::size_t i = 0; entity.hasSecrets && i < entity.attributes.size(); ++i)
    if (entity.attributes[i].isSecret) object->secretStates_[i] = ManagedObject::SecretState::NotLoaded;
  table.readRow(row, *object);
  // From here later rows and lookups with the same ID return this instance.
  registerObject(object);
  return object;
}

// Logs and returns null for an unknown entity name. The primary key is taken from the store at
// once, so the ObjectID is final and relationships can point at the record before save.
std::shared_ptr<ManagedObject> Context::insertNewObject(std::string_view entityName) {
  const EntityDescription* entity = model().entity(entityName);
  if (!entity) {
    platform::logError("store: no entity named " + std::string(entityName));
    return nullptr;
  }
  std::shared_ptr<ManagedObject> object = makeRecord(*entity, store_->nextPrimaryKey(entity->index));
  // Defaults pass through coerceToAttribute, so a default of the wrong kind is stored as null.
  for (const AttributeDescription& attribute : entity->attributes)
    object->values_.push_back(coerceToAttribute(attribute.type, attribute.defaultValue));
  // Nothing in the file can point at a row that does not exist yet: its to-many sets start known and empty.
  for (std::size_t i = 0; i < entity->relationships.size(); ++i)
    if (entity->relationships[i].isToMany) object->members_[i] = std::make_unique<ManagedObject::Members>();
  // Already Inserted and tracked, so trackChange leaves it Inserted and never lists it twice.
  object->state_ = ManagedObject::State::Inserted;
  object->tracked_ = true;
  changes_.push_back(object);
  changesByEntity_[entity->index].push_back(object.get());
  registerObject(object);
  return object;
}

// Only a Clean record moves to Updated; other states stay as they are, and tracked_ stops a record
// from entering the change lists twice.
void Context::trackChange(ManagedObject& object) {
  if (object.state_ != ManagedObject::State::Clean) return;
  object.state_ = ManagedObject::State::Updated;
  if (object.tracked_) return;
  object.tracked_ = true;
  changes_.push_back(object.shared_from_this());
  changesByEntity_[object.entity_->index].push_back(&object);
}

// Ignores null, a record of another context and one already deleted.
void Context::deleteObject(const std::shared_ptr<ManagedObject>& object) {
  if (!object || object->context_.lock().get() != this || object->isDeleted()) return;
  const EntityDescription& entity = *object->entity_;
  // Detaches first: each to-many member has its inverse key cleared through relate, which marks
  // that member Updated, and a to-one target's loaded member set drops this record.
  for (std::size_t i = 0; i < entity.relationships.size(); ++i) {
    const RelationshipDescription& relationship = entity.relationships[i];
    if (relationship.isToMany) {
      for (auto& member : object->relatedObjects(i)) relate(*member, relationship.inverseIndex, nullptr);
    } else if (std::int64_t key = object->relatedKeys_[i]) {
      auto owner = registered({relationship.destinationIndex, key});
      if (owner && owner->members_[relationship.inverseIndex])
        owner->members_[relationship.inverseIndex]->erase(object->primaryKey_);
    }
  }
  // A record never saved needs no DELETE: it becomes Discarded and leaves the registry but stays
  // in changes_, where writeRows skips it and finishSave drops it.
  if (object->state_ == ManagedObject::State::Inserted) {
    object->state_ = ManagedObject::State::Discarded;
    registry_.erase(object->objectID());
    return;
  }
  // A saved record stays registered as Deleted until finishSave, so existingObjectWithID returns
  // null for it instead of reading the row again.
  object->state_ = ManagedObject::State::Deleted;
  if (!object->tracked_) {
    object->tracked_ = true;
    changes_.push_back(object);
    changesByEntity_[entity.index].push_back(object.get());
  }
}

// Returns an empty list both on no match and on failure; only error tells them apart. When the
// entity has no pending changes and the plan needs no in-memory filter, ordering and LIMIT are
// left to SQLite; otherwise changed records are taken from memory and sorting and the limit happen
// here.
std::vector<std::shared_ptr<ManagedObject>> Context::executeFetchRequest(const FetchRequest& request,
                                                                         StoreError* error) {
  std::optional<FetchPlan> plan = FetchPlan::make(model(), request, error);
  if (!plan) return {};
  const EntityDescription& entity = plan->entity();
  const EntityTable& table = store_->table(entity.index);
  const std::vector<ManagedObject*>& pending = changesByEntity_[entity.index];
  bool decidedInFile = pending.empty() && !plan->needsMemoryFilter();

  std::string sql = table.selectSql() + plan->whereClause();
  // With pending changes the results are sorted in memory anyway, so ORDER BY is left out.
  if (pending.empty()) sql += plan->orderClause();
  // Example: limit 10 with two unsaved updates means no LIMIT in SQL, every row passing the WHERE
  // clause is read, the two updated records are judged in memory, and the union is sorted and cut
  // to 10.
  if (decidedInFile && plan->limit()) sql += " LIMIT ?";
  SqliteStatement& statement = store_->statement(sql, error);
  if (!statement.valid()) return {};
  std::vector<std::shared_ptr<ManagedObject>> results;
  {
    StatementUse use(statement);
    int next = plan->bind(statement);
    if (decidedInFile && plan->limit()) statement.bindInteger(next, static_cast<std::int64_t>(plan->limit()));
    int code;
    while ((code = statement.step()) == SQLITE_ROW) {
      // A registered record is returned as the same instance, so one ID never yields two objects.
      std::shared_ptr<ManagedObject> object = registered({entity.index, statement.columnInteger(0)});
      if (object) {
        // A changed or deleted record is judged by its state in memory, below.
        if (object->state_ != ManagedObject::State::Clean) continue;
      } else {
        object = materialize(table, statement);
      }
      // Parts of the predicate that SQL cannot express are checked on the record, whether fresh or
      // registered.
      if (plan->needsMemoryFilter() && !plan->matches(*object)) continue;
      results.push_back(std::move(object));
    }
    if (code != SQLITE_DONE) {
      sqlFailure(store_->database(), error, "fetching " + entity.name);
      return {};
    }
  }
  // Adds inserted and updated records that match; deleted ones were skipped above and are not
  // added back, so they drop out of the results.
  for (ManagedObject* object : pending) {
    bool present =
        object->state_ == ManagedObject::State::Inserted || object->state_ == ManagedObject::State::Updated;
    if (present && plan->matches(*object)) results.push_back(object->shared_from_this());
  }
  // stable_sort keeps the earlier order among records the sort order counts equal.
  if (!pending.empty() && plan->hasSortOrder()) {
    std::stable_sort(results.begin(), results.end(),
                     [&](const auto& left, const auto& right) { return plan->sortsBefore(*left, *right); });
  }
  // A limit of 0 means no limit.
  if (plan->limit() && results.size() > plan->limit()) results.resize(plan->limit());
  return results;
}

// Null for a null ID, an entity index outside the model, a deleted record and a missing row; error
// is set only when SQLite fails.
std::shared_ptr<ManagedObject> Context::existingObjectWithID(ObjectID id, StoreError* error) {
  if (id.isNull() || id.entity >= model().entities().size()) return nullptr;
  if (auto object = registered(id)) return object->isDeleted() ? nullptr : object;
  const EntityTable& table = store_->table(id.entity);
  SqliteStatement& statement = store_->statement(table.selectByKeySql(), error);
  if (!statement.valid()) return nullptr;
  StatementUse use(statement);
  statement.bindInteger(1, id.primaryKey);
  int code = statement.step();
  if (code == SQLITE_ROW) return materialize(table, statement);
  if (code != SQLITE_DONE) sqlFailure(store_->database(), error, "reading " + table.entity().name);
  return nullptr;
}

bool Context::hasChanges() const {
  return std::any_of(changes_.begin(), changes_.end(),
                     [](const auto& object) { return object->hasChanges(); });
}

bool Context::save(StoreError* error) {
  if (!hasChanges()) {
    finishSave(true);  // forgets records inserted and deleted again
    return true;
  }
  {
    // Rows and the store's primary-key counters are written in one transaction; on failure save
    // returns before finishSave, so every record keeps its state and the next save retries it.
    Transaction transaction = store_->beginTransaction(error);
    if (!transaction.began()) return false;
    if (!writeRows(error) || !store_->writePrimaryKeys(error) || !transaction.commit(error)) return false;
  }
  // Secrets are written only after the commit; a keychain failure cannot undo the rows, and
  // records with unwritten secrets stay Updated.
  store_->committed();
  bool secretsWritten = writeSecrets(error);
  finishSave(secretsWritten);
  return secretsWritten;
}

// Walks changes_ in the order changes were made, one statement per record; Clean and Discarded
// records are skipped.
bool Context::writeRows(StoreError* error) {
  using State = ManagedObject::State;
  const std::string* lastSql = nullptr;
  SqliteStatement* statement = nullptr;
  for (const auto& object : changes_) {
    const EntityTable& table = store_->table(object->entity_->index);
    const std::string* sql = nullptr;
    switch (object->state_) {
      case State::Inserted:
        sql = &table.insertSql();
        break;
      case State::Updated:
        sql = &table.updateSql();
        break;
      case State::Deleted:
        sql = &table.deleteSql();
        break;
      default:
        continue;
    }
    if (sql->empty()) continue;  // an entity without stored columns: nothing to update
    // Consecutive records of one entity and kind reuse the statement without looking it up again.
    if (sql != lastSql) {
      statement = &store_->statement(*sql, error);
      lastSql = sql;
    }
    if (!statement->valid()) return false;
    StatementUse use(*statement);
    bool bound = true;
    if (object->state_ == State::Inserted) bound = table.bindInsert(*statement, *object, error);
    if (object->state_ == State::Updated) bound = table.bindUpdate(*statement, *object, error);
    // A delete binds only the primary key, as the first parameter.
    if (object->state_ == State::Deleted) statement->bindInteger(1, object->primaryKey_);
    if (!bound) return false;
    if (statement->step() != SQLITE_DONE)
      return sqlFailure(store_->database(), error, "saving " + table.entity().name);
  }
  return true;
}

// One keychain service per store identifier, so two stores never share entries.
std::string Context::secretService() const {
  return "objectstore." + store_->identifier();
}

// For example 'User/42/password' for the password of the User with primary key 42.
std::string Context::secretAccount(const ManagedObject& object, std::size_t attribute) {
  return object.entity_->name + "/" + std::to_string(object.primaryKey_) + "/" +
         object.entity_->attributes[attribute].name;
}

void Context::loadSecret(const ManagedObject& object, std::size_t attribute) const {
  auto secret = platform::Keychain::shared().get(secretService(), secretAccount(object, attribute));
  // A missing keychain entry reads as null; either way the slot becomes Loaded, so the keychain is
  // asked once.
  object.values_[attribute] = secret ? platform::Value(*secret) : platform::Value();
  object.secretStates_[attribute] = ManagedObject::SecretState::Loaded;
}

// Keeps going past failures so every secret is tried; the result is false if any set or remove
// failed.
bool Context::writeSecrets(StoreError* error) {
  using State = ManagedObject::State;
  using SecretState = ManagedObject::SecretState;
  platform::Keychain& keychain = platform::Keychain::shared();
  bool allWritten = true;
  for (const auto& object : changes_) {
    const EntityDescription& entity = *object->entity_;
    if (!entity.hasSecrets) continue;
    for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
      if (!entity.attributes[i].isSecret) continue;
      std::string account = secretAccount(*object, i);
      bool written = true;
      // A deleted record loses each of its secrets, changed or not.
      if (object->state_ == State::Deleted) {
        written = keychain.remove(secretService(), account);
      } else if (object->state_ != State::Discarded && object->secretStates_[i] == SecretState::Changed) {
        const platform::Value& value = object->values_[i];
        written = value.isString() ? keychain.set(secretService(), account, value.string())
                                   : keychain.remove(secretService(), account);
        if (written) object->secretStates_[i] = SecretState::Loaded;
      }
      allWritten = allWritten && written;
    }
  }
  if (!allWritten && error) *error = {0, "a secret could not be kept in the keychain"};
  return allWritten;
}

// Inserted and updated records become Clean, deleted ones leave the registry, discarded ones are
// dropped; only records kept Updated for a failed secret stay in changes_. Deleted records keep
// their Deleted state for anyone still holding them.
void Context::finishSave(bool secretsWritten) {
  using State = ManagedObject::State;
  std::vector<std::shared_ptr<ManagedObject>> stillPending;
  for (auto& object : changes_) {
    // Only checked when secrets failed; otherwise every secret was written.
    bool secretPending =
        !secretsWritten && std::find(object->secretStates_.begin(), object->secretStates_.end(),
                                     ManagedObject::SecretState::Changed) != object->secretStates_.end();
    switch (object->state_) {
      case State::Inserted:
      case State::Updated:
        // A secret the keychain refused stays pending, so the next save tries it again.
        object->state_ = secretPending ? State::Updated : State::Clean;
        break;
      case State::Deleted:
        registry_.erase(object->objectID());
        break;
      default:
        break;
    }
    // tracked_ mirrors membership in the new list, so trackChange can list the record again later.
    object->tracked_ = object->state_ == State::Updated;
    if (object->tracked_) stillPending.push_back(std::move(object));
  }
  changes_ = std::move(stillPending);
  // Rebuilt from the kept records so no raw pointer to a dropped record stays in the per-entity
  // lists.
  for (auto& list : changesByEntity_) list.clear();
  for (auto& object : changes_) changesByEntity_[object->entity_->index].push_back(object.get());
}

// Loads a to-many set by fetching destination records whose inverse to-one points at owner, so
// unsaved links count too. On a fetch error it logs and returns without caching, and the next call
// tries again. Members are keyed by primary key, and the returned order is the Members
// container's, not the fetch's.
std::vector<std::shared_ptr<ManagedObject>> Context::membersOf(const ManagedObject& owner,
                                                               std::size_t relationship) {
  const RelationshipDescription& description = owner.entity_->relationships[relationship];
  FetchRequest request;
  request.entityName = model().entity(description.destinationIndex).name;
  request.predicate = Predicate::related(description.inverseName, owner.objectID());
  StoreError error;
  std::vector<std::shared_ptr<ManagedObject>> found = executeFetchRequest(request, &error);
  if (!error.message.empty()) {
    platform::logError("store: " + error.message);
    return found;
  }
  auto members = std::make_unique<ManagedObject::Members>();
  for (const auto& object : found) members->emplace(object->primaryKey_, object);
  std::vector<std::shared_ptr<ManagedObject>> ordered;
  ordered.reserve(members->size());
  for (const auto& entry : *members) ordered.push_back(entry.second);
  // Cached on the owner; from here relate and deleteObject keep it in step.
  owner.members_[relationship] = std::move(members);
  return ordered;
}

// Sets a to-one link and updates the inverse sets of the old and new target where those sets are
// loaded. Setting the same target again changes and marks nothing. Example: moving a record from
// owner 3 to owner 7 stores key 7, erases the record from owner 3's set and adds it to owner 7's.
void Context::relate(ManagedObject& object, std::size_t relationship,
                     const std::shared_ptr<ManagedObject>& target) {
  const RelationshipDescription& description = object.entity_->relationships[relationship];
  // To-many links change only through the inverse to-one side; a deleted record is left as it is.
  if (description.isToMany || object.isDeleted()) return;
  // A target from another context, of another entity or already deleted is refused with a log line
  // and nothing changes.
  if (target && (target->context_.lock().get() != this ||
                 target->entity_->index != description.destinationIndex || target->isDeleted())) {
    platform::logError("store: " + object.entity_->name + "." + description.name +
                       " cannot point at that record (other entity, other context or deleted)");
    return;
  }
  // Key 0 stands for no target.
  std::int64_t newKey = target ? target->primaryKey_ : 0;
  std::int64_t oldKey = object.relatedKeys_[relationship];
  if (newKey == oldKey) return;
  object.relatedKeys_[relationship] = newKey;
  trackChange(object);
  if (oldKey) {
    auto previous = registered({description.destinationIndex, oldKey});
    if (previous && previous->members_[description.inverseIndex])
      previous->members_[description.inverseIndex]->erase(object.primaryKey_);
  }
  if (target && target->members_[description.inverseIndex])
    target->members_[description.inverseIndex]->emplace(object.primaryKey_, object.shared_from_this());
}

std::shared_ptr<ManagedObject> Context::relatedObject(const ManagedObject& object, std::size_t relationship) {
  const RelationshipDescription& description = object.entity_->relationships[relationship];
  // Goes through existingObjectWithID, so a registered instance is reused, a deleted target reads
  // as null, and otherwise the row is read; no error pointer is passed, so SQL failures show only
  // as null.
  return existingObjectWithID({description.destinationIndex, object.relatedKeys_[relationship]});
}

}  // namespace objectstore
