/*
 * Reads and writes one record's values and relationships. By-name access finds a position through
 * the entity and uses positional access. Positional access loads a secret through the owning
 * context on its first read, and reports the first change of a clean record to that context. The
 * typed getters turn a null value into an empty optional. Relationship calls go through the
 * context, which is held weakly, so they do nothing or return empty once it is gone. To-many
 * changes are made by setting the to-one inverse on the other record.
 */
#include "store/objectstore/ManagedObject.h"

#include "store/objectstore/AttributeValues.h"
#include "store/objectstore/Context.h"

namespace objectstore {

platform::Value ManagedObject::valueForKey(std::string_view key) const {
  auto attribute = entity_->attributeIndex(key);
  // An unknown name yields a default-constructed Value, which reads as null.
  return attribute ? attributeValue(*attribute) : platform::Value();
}

void ManagedObject::setValue(platform::Value value, std::string_view key) {
  if (auto attribute = entity_->attributeIndex(key)) setAttributeValue(*attribute, std::move(value));
}

const platform::Value& ManagedObject::attributeValue(std::size_t attribute) const {
  // secretStates_ is empty for records without secret tracking, so only those pay this check. The
  // context is expected to fill values_[attribute] before the reference is returned. Both vectors
  // are mutable so that a const read can load.
  if (!secretStates_.empty() && secretStates_[attribute] == SecretState::NotLoaded) loadSecret(attribute);
  return values_[attribute];
}

void ManagedObject::setAttributeValue(std::size_t attribute, platform::Value value) {
  // Coercion comes first, so the equality checks below compare the value as it will be stored.
  platform::Value coerced = coerceToAttribute(entity_->attributes[attribute].type, std::move(value));
  bool isSecret = !secretStates_.empty() && entity_->attributes[attribute].isSecret;
  if (isSecret) {
    // A secret that was never loaded cannot be compared, so any write to it counts as a change. A
    // loaded or changed secret equal to the new value is skipped.
    if (secretStates_[attribute] != SecretState::NotLoaded && values_[attribute] == coerced) return;
    // Marked Changed whatever the record's state, including a record that is already inserted or
    // updated.
    secretStates_[attribute] = SecretState::Changed;
  } else if (state_ == State::Clean && values_[attribute].type() == coerced.type() &&
             values_[attribute] == coerced) {
    return;  // an unchanged value does not make a saved record dirty
  }
  values_[attribute] = std::move(coerced);
  // Only a record in the Clean state calls trackChange. Writes to a record in any other state
  // change values_ without telling the context.
  if (state_ == State::Clean) {
    if (auto context = context_.lock()) context->trackChange(*this);
  }
}

void ManagedObject::loadSecret(std::size_t attribute) const {
  if (auto context = context_.lock()) context->loadSecret(*this, attribute);
}

std::optional<std::int64_t> ManagedObject::integerAttribute(std::size_t attribute) const {
  const platform::Value& value = attributeValue(attribute);
  if (value.isNull()) return std::nullopt;
  return value.integerValue();
}

std::optional<double> ManagedObject::realAttribute(std::size_t attribute) const {
  const platform::Value& value = attributeValue(attribute);
  if (value.isNull()) return std::nullopt;
  return value.doubleValue();
}

std::optional<bool> ManagedObject::flagAttribute(std::size_t attribute) const {
  const platform::Value& value = attributeValue(attribute);
  if (value.isNull()) return std::nullopt;
  return value.boolValue();
}

std::optional<std::string> ManagedObject::textAttribute(std::size_t attribute) const {
  const platform::Value& value = attributeValue(attribute);
  if (value.isNull()) return std::nullopt;
  // A string is returned as it is. Any other non-null value goes through stringValue() to get its
  // text form.
  return value.isString() ? value.string() : value.stringValue();
}

std::optional<platform::Date> ManagedObject::dateAttribute(std::size_t attribute) const {
  const platform::Value& value = attributeValue(attribute);
  // Unlike the numeric getters, a value of another kind also reads as empty here, not only null.
  if (!value.isDate()) return std::nullopt;
  return value.date();
}

std::optional<platform::Data> ManagedObject::dataAttribute(std::size_t attribute) const {
  const platform::Value& value = attributeValue(attribute);
  if (!value.isData()) return std::nullopt;
  return value.data();
}

std::shared_ptr<ManagedObject> ManagedObject::relatedObject(std::size_t relationship) const {
  // A related key of 0 means no row, as in ObjectID, so an empty to-one answers null without
  // asking the context.
  if (relatedKeys_[relationship] == 0) return nullptr;
  auto context = context_.lock();
  return context ? context->relatedObject(*this, relationship) : nullptr;
}

void ManagedObject::setRelatedObject(std::size_t relationship, const std::shared_ptr<ManagedObject>& object) {
  if (auto context = context_.lock()) context->relate(*this, relationship, object);
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObject::relatedObjects(std::size_t relationship) const {
  // Loaded members are copied out of the map, which orders them by ascending primary key.
  // Otherwise the context is asked.
  if (const auto& members = members_[relationship]) {
    std::vector<std::shared_ptr<ManagedObject>> objects;
    objects.reserve(members->size());
    for (const auto& entry : *members) objects.push_back(entry.second);
    return objects;
  }
  auto context = context_.lock();
  return context ? context->membersOf(*this, relationship) : std::vector<std::shared_ptr<ManagedObject>>{};
}

void ManagedObject::addRelatedObject(std::size_t relationship, const std::shared_ptr<ManagedObject>& object) {
  // A null object, or one whose entity is not the destination, is ignored. Adding works from the
  // other side: the object's to-one inverse is pointed at this record.
  if (!object || object->entity_->index != entity_->relationships[relationship].destinationIndex) return;
  auto context = context_.lock();
  if (context)
    context->relate(*object, entity_->relationships[relationship].inverseIndex, shared_from_this());
}

void ManagedObject::removeRelatedObject(std::size_t relationship,
                                        const std::shared_ptr<ManagedObject>& object) {
  if (!object || object->entity_->index != entity_->relationships[relationship].destinationIndex) return;
  std::size_t inverse = entity_->relationships[relationship].inverseIndex;
  // Only an object whose inverse points at this record is detached. Removing an object that
  // belongs to another record, or to none, does nothing.
  if (object->relatedKeys_[inverse] != primaryKey_) return;
  auto context = context_.lock();
  if (context) context->relate(*object, inverse, nullptr);
}

}  // namespace objectstore
