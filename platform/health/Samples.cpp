#include "platform/health/Samples.h"

#include "platform/foundation/Crypto.h"

namespace health {
namespace {

using platform::Value;

constexpr const char* kKind = "kind";
constexpr const char* kQuantityKind = "quantity";
constexpr const char* kCorrelationKind = "correlation";

}  // namespace

Sample::Sample(std::string uuid, std::string sampleType, platform::Date start, platform::Date end,
               platform::Value metadata)
    : uuid_(std::move(uuid)),
      sampleType_(std::move(sampleType)),
      startDate_(start),
      endDate_(end),
      metadata_(metadata.isDictionary() ? std::move(metadata) : Value()) {}

Value Sample::record() const {
  Value record = Value::makeDictionary(
      {{"uuid", uuid_}, {"type", sampleType_}, {"startDate", startDate_}, {"endDate", endDate_}});
  if (!metadata_.isNull()) record.set("metadata", metadata_);
  return record;
}

SamplePtr Sample::fromRecord(const Value& record) {
  if (!record["uuid"].isString() || !record["type"].isString() || !record["startDate"].isDate() ||
      !record["endDate"].isDate())
    return nullptr;
  const std::string& uuid = record["uuid"].string();
  const std::string& type = record["type"].string();
  platform::Date start = record["startDate"].date(), end = record["endDate"].date();
  const std::string& kind = record[kKind].string();
  if (kind == kQuantityKind) {
    if (!record["unit"].isString() || !record["value"].isNumber()) return nullptr;
    return SamplePtr(new QuantitySample(uuid, type, record["unit"].string(), record["value"].doubleValue(),
                                        start, end, record["metadata"]));
  }
  if (kind == kCorrelationKind) {
    Correlation::Objects objects;
    for (const Value& object : record["objects"].array()) {
      auto sample = std::dynamic_pointer_cast<const QuantitySample>(fromRecord(object));
      if (!sample) return nullptr;
      objects.push_back(std::move(sample));
    }
    return SamplePtr(new Correlation(uuid, type, start, end, std::move(objects), record["metadata"]));
  }
  return nullptr;
}

QuantitySample::QuantitySample(std::string uuid, std::string quantityType, std::string unit, double value,
                               platform::Date start, platform::Date end, platform::Value metadata)
    : Sample(std::move(uuid), std::move(quantityType), start, end, std::move(metadata)),
      unit_(std::move(unit)),
      value_(value) {}

std::shared_ptr<const QuantitySample> QuantitySample::make(std::string quantityType, std::string unit,
                                                           double value, platform::Date start,
                                                           platform::Date end, platform::Value metadata) {
  return std::shared_ptr<const QuantitySample>(new QuantitySample(platform::uuidString(),
                                                                  std::move(quantityType), std::move(unit),
                                                                  value, start, end, std::move(metadata)));
}

Value QuantitySample::record() const {
  Value made = Sample::record();
  made.set(kKind, kQuantityKind);
  made.set("unit", unit_);
  made.set("value", value_);
  return made;
}

Correlation::Correlation(std::string uuid, std::string correlationType, platform::Date start,
                         platform::Date end, Objects objects, platform::Value metadata)
    : Sample(std::move(uuid), std::move(correlationType), start, end, std::move(metadata)),
      objects_(std::move(objects)) {}

std::shared_ptr<const Correlation> Correlation::make(std::string correlationType, platform::Date start,
                                                     platform::Date end, Objects objects,
                                                     platform::Value metadata) {
  return std::shared_ptr<const Correlation>(new Correlation(platform::uuidString(),
                                                            std::move(correlationType), start, end,
                                                            std::move(objects), std::move(metadata)));
}

std::shared_ptr<const QuantitySample> Correlation::objectOfType(const std::string& quantityType) const {
  for (const auto& object : objects_)
    if (object->sampleType() == quantityType) return object;
  return nullptr;
}

Value Correlation::record() const {
  Value made = Sample::record();
  made.set(kKind, kCorrelationKind);
  platform::Array objects;
  for (const auto& object : objects_) objects.push_back(object->record());
  made.set("objects", Value(std::move(objects)));
  return made;
}

}  // namespace health
