#pragma once
// The object model: entities with typed attributes and relationships, each to-one relationship paired with
// a to-many inverse. A model is built once, checked, and shared by the store and the context.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Value.h"

namespace objectstore {

class ManagedObject;

enum class AttributeType {
  Integer,  // whole number
  Real,     // floating point
  Number,   // a number kept as given, whole or floating point
  Flag,     // yes or no
  Text,
  Date,           // an instant, seconds since 1970
  Data,           // bytes
  Transformable,  // any value (dictionaries, arrays), archived as a property list
};

struct AttributeDescription {
  std::string name;
  AttributeType type = AttributeType::Text;
  // Kept in the keychain, never in the store file.
  bool isSecret = false;
  // What a new record starts with.
  platform::Value defaultValue;
};

struct RelationshipDescription {
  std::string name;
  std::string destinationEntity;
  bool isToMany = false;
  std::string inverseName;
  // Filled in when the model is built.
  std::size_t destinationIndex = 0;
  std::size_t inverseIndex = 0;
};

struct EntityDescription {
  std::string name;
  std::vector<AttributeDescription> attributes;
  std::vector<RelationshipDescription> relationships;
  // Column lists to index, e.g. {"user", "bpMeasureDate"}; every to-one relationship is indexed anyway.
  std::vector<std::vector<std::string>> indexes;
  std::function<std::shared_ptr<ManagedObject>()> makeObject;

  std::optional<std::size_t> attributeIndex(std::string_view name) const;
  std::optional<std::size_t> relationshipIndex(std::string_view name) const;
  std::size_t index = 0;  // position in the model
  bool hasSecrets = false;
  bool hasToMany = false;
};

// Builds an entity description whose attribute and relationship positions match the record class's
// enumerations: each call names the position it expects, and a mismatch stops the model from being built.
class EntityBuilder {
 public:
  EntityBuilder(std::string name, std::function<std::shared_ptr<ManagedObject>()> makeObject);
  EntityBuilder& attribute(std::size_t position, std::string name, AttributeType type,
                           platform::Value defaultValue = {});
  EntityBuilder& secret(std::size_t position, std::string name);
  EntityBuilder& toOne(std::size_t position, std::string name, std::string destination, std::string inverse);
  EntityBuilder& toMany(std::size_t position, std::string name, std::string destination, std::string inverse);
  EntityBuilder& index(std::vector<std::string> columns);
  EntityDescription build();

 private:
  EntityDescription entity_;
};

class Model {
 public:
  // Throws std::logic_error for a model that cannot be stored: unknown destinations or inverses, an inverse
  // that is not the opposite sense, names that are not plain identifiers or clash (ignoring case).
  Model(std::string name, int version, std::vector<EntityDescription> entities);

  const std::string& name() const { return name_; }
  int version() const { return version_; }
  const std::vector<EntityDescription>& entities() const { return entities_; }
  const EntityDescription* entity(std::string_view name) const;
  const EntityDescription& entity(std::size_t index) const { return entities_[index]; }

 private:
  std::string name_;
  int version_;
  std::vector<EntityDescription> entities_;
  std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace objectstore
