/*
 * Builds and checks an object model. EntityBuilder appends attributes and relationships in
 * declared order, refusing any whose stated position is not the next free one, and build() moves
 * the finished description out. Model's constructor validates every entity in two passes. The
 * first pass checks names, uniqueness and record factories, and records each entity's index. The
 * second pass, once all names are known, resolves each relationship's destination and inverse
 * positions and checks that index columns name stored columns. Any failure throws std::logic_error
 * with a message prefixed "object model: ".
 */
#include "store/objectstore/Model.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "store/objectstore/TextFolding.h"

namespace objectstore {
namespace {

bool isPlainIdentifier(std::string_view name) {
  // An empty name, or one starting with a digit, is refused. The rest must be letters, digits or
  // underscores as std::isalnum judges them.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  bool plain = std::all_of(name.begin(), name.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  // "Z_" names belong to the store's own bookkeeping.
  return plain && name.rfind("Z_", 0) != 0;
}

void require(bool condition, const std::string& message) {
  if (!condition) throw std::logic_error("object model: " + message);
}

}  // namespace

// Linear search by exact, case-sensitive name, returning the first match. The Model constructor
// allows at most one member per case-folded name, so there is at most one match.
std::optional<std::size_t> EntityDescription::attributeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < attributes.size(); ++i)
    if (attributes[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::size_t> EntityDescription::relationshipIndex(std::string_view name) const {
  for (std::size_t i = 0; i < relationships.size(); ++i)
    if (relationships[i].name == name) return i;
  return std::nullopt;
}

EntityBuilder::EntityBuilder(std::string name, std::function<std::shared_ptr<ManagedObject>()> makeObject) {
  entity_.name = std::move(name);
  entity_.makeObject = std::move(makeObject);
}

EntityBuilder& EntityBuilder::attribute(std::size_t position, std::string name, AttributeType type,
                                        platform::Value defaultValue) {
  // Positions must arrive as 0, 1, 2 and so on. For example, declaring position 3 after two
  // attributes throws, because position 2 is the next free one.
  require(position == entity_.attributes.size(),
          entity_.name + "." + name + " is declared at another position than its accessor expects");
  // isSecret starts false; secret() sets it afterwards on the element just pushed.
  entity_.attributes.push_back({std::move(name), type, false, std::move(defaultValue)});
  return *this;
}

EntityBuilder& EntityBuilder::secret(std::size_t position, std::string name) {
  // A secret is always a text attribute with a null default.
  attribute(position, std::move(name), AttributeType::Text);
  entity_.attributes.back().isSecret = true;
  entity_.hasSecrets = true;
  return *this;
}

EntityBuilder& EntityBuilder::toOne(std::size_t position, std::string name, std::string destination,
                                    std::string inverse) {
  require(position == entity_.relationships.size(),
          entity_.name + "." + name + " is declared at another position than its accessor expects");
  // destinationIndex and inverseIndex stay 0 until the Model constructor resolves them.
  entity_.relationships.push_back({std::move(name), std::move(destination), false, std::move(inverse)});
  return *this;
}

EntityBuilder& EntityBuilder::toMany(std::size_t position, std::string name, std::string destination,
                                     std::string inverse) {
  // Uses toOne's position check, then marks both the relationship and the entity as to-many.
  toOne(position, std::move(name), std::move(destination), std::move(inverse));
  entity_.relationships.back().isToMany = true;
  entity_.hasToMany = true;
  return *this;
}

EntityBuilder& EntityBuilder::index(std::vector<std::string> columns) {
  entity_.indexes.push_back(std::move(columns));
  return *this;
}

EntityDescription EntityBuilder::build() {
  // Moves the description out. A second call returns the builder's moved-from description.
  return std::move(entity_);
}

Model::Model(std::string name, int version, std::vector<EntityDescription> entities)
    : name_(std::move(name)), version_(version), entities_(std::move(entities)) {
  // First pass: every entity must be in byName_ before the second pass looks destinations up by
  // name.
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    EntityDescription& entity = entities_[i];
    require(isPlainIdentifier(entity.name), "entity name \"" + entity.name + "\" is not a plain identifier");
    // emplace returns false for a name already present, so a second entity with the same exact
    // name throws.
    require(byName_.emplace(entity.name, i).second, "entity " + entity.name + " is declared twice");
    require(static_cast<bool>(entity.makeObject), "entity " + entity.name + " has no record class");
    entity.index = i;
    // One set per entity, shared by attributes and relationships. An attribute "Date" and a
    // relationship "date" therefore clash.
    std::set<std::string> names;
    auto claim = [&](const std::string& member) {
      require(isPlainIdentifier(member), entity.name + "." + member + " is not a plain identifier");
      // Columns are named after members, and SQLite ignores case in column names.
      require(names.insert(foldCase(member)).second,
              entity.name + "." + member + " clashes with another name");
    };
    for (const auto& attribute : entity.attributes) claim(attribute.name);
    for (const auto& relationship : entity.relationships) claim(relationship.name);
  }
  // Second pass: relationships are resolved against the complete name map built above.
  for (EntityDescription& entity : entities_) {
    for (RelationshipDescription& relationship : entity.relationships) {
      std::string where = entity.name + "." + relationship.name;
      auto destination = byName_.find(relationship.destinationEntity);
      require(destination != byName_.end(), where + " names an unknown entity");
      relationship.destinationIndex = destination->second;
      const EntityDescription& target = entities_[destination->second];
      auto inverse = target.relationshipIndex(relationship.inverseName);
      require(inverse.has_value(), where + " names an unknown inverse");
      const RelationshipDescription& back = target.relationships[*inverse];
      // The pair must point at each other: if A.x names B.y, then B.y must name x as its inverse
      // and A as its destination.
      require(back.inverseName == relationship.name && back.destinationEntity == entity.name,
              where + " and its inverse do not name each other");
      // Exactly one side must be to-many, so to-one/to-one pairs and to-many/to-many pairs both
      // throw.
      require(back.isToMany != relationship.isToMany,
              where + ": only one-to-many relationships are supported");
      relationship.inverseIndex = *inverse;
    }
    for (const auto& columns : entity.indexes) {
      for (const std::string& column : columns) {
        auto attribute = entity.attributeIndex(column);
        auto relationship = entity.relationshipIndex(column);
        // A column may be indexed only if it is a non-secret attribute or a to-one relationship.
        // Secrets and to-many sides are not stored columns of the entity.
        bool stored = (attribute && !entity.attributes[*attribute].isSecret) ||
                      (relationship && !entity.relationships[*relationship].isToMany);
        require(stored, entity.name + " indexes " + column + ", which is not a stored column");
      }
    }
  }
}

const EntityDescription* Model::entity(std::string_view name) const {
  // The lookup needs a std::string key for the unordered_map. An unknown name returns null.
  auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : &entities_[found->second];
}

}  // namespace objectstore
