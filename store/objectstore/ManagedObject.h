#pragma once
// One record of the object store. Record classes derive from it and offer typed accessors over the
// attribute and relationship positions of their entity. A record belongs to one context, which tracks its
// changes until the next save; every change of a relationship updates its inverse as well.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/Model.h"

namespace objectstore {

class Context;

// Names one row of one entity for as long as the store file lives.
struct ObjectID {
  std::size_t entity = 0;
  std::int64_t primaryKey = 0;  // 0: no row
  bool isNull() const { return primaryKey == 0; }
  bool operator==(const ObjectID&) const = default;
};

struct ObjectIDHash {
  std::size_t operator()(const ObjectID& id) const {
    return std::hash<std::int64_t>()(id.primaryKey) ^ (std::hash<std::size_t>()(id.entity) << 1);
  }
};

class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
 public:
  virtual ~ManagedObject() = default;
  ManagedObject(const ManagedObject&) = delete;
  ManagedObject& operator=(const ManagedObject&) = delete;

  const EntityDescription& entity() const { return *entity_; }
  ObjectID objectID() const { return {entity_->index, primaryKey_}; }
  // The context the record lives in; null once that context is gone.
  std::shared_ptr<Context> managedObjectContext() const { return context_.lock(); }

  bool isInserted() const { return state_ == State::Inserted; }
  bool isUpdated() const { return state_ == State::Updated; }
  bool isDeleted() const { return state_ == State::Deleted || state_ == State::Discarded; }
  bool hasChanges() const { return state_ != State::Clean && state_ != State::Discarded; }

  // Attribute access by model name. A value of another kind is converted where the kind allows (a number
  // for a text) and stored as null otherwise; an unknown name reads null and writes nothing.
  platform::Value valueForKey(std::string_view key) const;
  void setValue(platform::Value value, std::string_view key);

  // Attribute access by position in the entity.
  const platform::Value& attributeValue(std::size_t attribute) const;
  void setAttributeValue(std::size_t attribute, platform::Value value);

 protected:
  ManagedObject() = default;

  std::optional<std::int64_t> integerAttribute(std::size_t attribute) const;
  std::optional<double> realAttribute(std::size_t attribute) const;
  std::optional<bool> flagAttribute(std::size_t attribute) const;
  std::optional<std::string> textAttribute(std::size_t attribute) const;
  std::optional<platform::Date> dateAttribute(std::size_t attribute) const;
  std::optional<platform::Data> dataAttribute(std::size_t attribute) const;
  template <typename T>
  void setOptionalAttribute(std::size_t attribute, const std::optional<T>& value) {
    setAttributeValue(attribute, value ? platform::Value(*value) : platform::Value());
  }

  // To-one relationships.
  std::shared_ptr<ManagedObject> relatedObject(std::size_t relationship) const;
  void setRelatedObject(std::size_t relationship, const std::shared_ptr<ManagedObject>& object);
  template <typename T>
  std::shared_ptr<T> relatedObjectAs(std::size_t relationship) const {
    return std::static_pointer_cast<T>(relatedObject(relationship));
  }

  // To-many relationships: an unordered set, handed out in the order the rows were made.
  std::vector<std::shared_ptr<ManagedObject>> relatedObjects(std::size_t relationship) const;
  void addRelatedObject(std::size_t relationship, const std::shared_ptr<ManagedObject>& object);
  void removeRelatedObject(std::size_t relationship, const std::shared_ptr<ManagedObject>& object);
  template <typename T>
  std::vector<std::shared_ptr<T>> relatedObjectsAs(std::size_t relationship) const {
    std::vector<std::shared_ptr<T>> typed;
    for (auto& object : relatedObjects(relationship)) typed.push_back(std::static_pointer_cast<T>(object));
    return typed;
  }
  template <typename T>
  void removeRelatedObjects(std::size_t relationship, const std::vector<std::shared_ptr<T>>& objects) {
    for (const auto& object : objects) removeRelatedObject(relationship, object);
  }

 private:
  friend class Context;
  friend class EntityTable;
  friend class FetchPlan;

  enum class State : std::uint8_t { Clean, Inserted, Updated, Deleted, Discarded };
  enum class SecretState : std::uint8_t { NotLoaded, Loaded, Changed };
  // The loaded members of a to-many relationship, by primary key.
  using Members = std::map<std::int64_t, std::shared_ptr<ManagedObject>>;

  void loadSecret(std::size_t attribute) const;

  const EntityDescription* entity_ = nullptr;
  std::weak_ptr<Context> context_;
  std::int64_t primaryKey_ = 0;
  State state_ = State::Clean;
  bool tracked_ = false;
  mutable std::vector<platform::Value> values_;
  mutable std::vector<SecretState> secretStates_;
  std::vector<std::int64_t> relatedKeys_;
  mutable std::vector<std::unique_ptr<Members>> members_;
};

}  // namespace objectstore
