/*
 * Builds the immutable sample objects. Each make draws a fresh identifier from
 * platform::uuidString and passes it to restore, which is the only place the private constructors
 * are called. Each object is then handed out as a shared_ptr to const, so no field changes after
 * construction.
 */
#include "platform/health/Samples.h"

#include "platform/foundation/Crypto.h"

namespace health {

// Metadata that is not a dictionary, such as a bare number, is replaced by a null Value, so
// metadata() is always either a dictionary or null.
Sample::Sample(std::string uuid, std::string sampleType, platform::Date start, platform::Date end,
               platform::Value metadata)
    : uuid_(std::move(uuid)),
      sampleType_(std::move(sampleType)),
      startDate_(start),
      endDate_(end),
      metadata_(metadata.isDictionary() ? std::move(metadata) : platform::Value()) {}

QuantitySample::QuantitySample(std::string uuid, std::string quantityType, std::string unit, double value,
                               platform::Date start, platform::Date end, platform::Value metadata)
    : Sample(std::move(uuid), std::move(quantityType), start, end, std::move(metadata)),
      unit_(std::move(unit)),
      value_(value) {}

// Each call gets a new identifier, so two makes with identical values still give two distinct
// samples.
std::shared_ptr<const QuantitySample> QuantitySample::make(std::string quantityType, std::string unit,
                                                           double value, platform::Date start,
                                                           platform::Date end, platform::Value metadata) {
  return restore(platform::uuidString(), std::move(quantityType), std::move(unit), value, start, end,
                 std::move(metadata));
}

// Plain new is used because std::make_shared cannot reach the private constructor; the identifier
// passed in is kept as it is.
std::shared_ptr<const QuantitySample> QuantitySample::restore(std::string uuid, std::string quantityType,
                                                              std::string unit, double value,
                                                              platform::Date start, platform::Date end,
                                                              platform::Value metadata) {
  return std::shared_ptr<const QuantitySample>(new QuantitySample(
      std::move(uuid), std::move(quantityType), std::move(unit), value, start, end, std::move(metadata)));
}

Correlation::Correlation(std::string uuid, std::string correlationType, platform::Date start,
                         platform::Date end, Objects objects, platform::Value metadata)
    : Sample(std::move(uuid), std::move(correlationType), start, end, std::move(metadata)),
      objects_(std::move(objects)) {}

// Like QuantitySample::make: a new identifier, then restore. The objects vector is moved in, not
// checked or sorted.
std::shared_ptr<const Correlation> Correlation::make(std::string correlationType, platform::Date start,
                                                     platform::Date end, Objects objects,
                                                     platform::Value metadata) {
  return restore(platform::uuidString(), std::move(correlationType), start, end, std::move(objects),
                 std::move(metadata));
}

// Keeps the given identifier and objects in their given order.
std::shared_ptr<const Correlation> Correlation::restore(std::string uuid, std::string correlationType,
                                                        platform::Date start, platform::Date end,
                                                        Objects objects, platform::Value metadata) {
  return std::shared_ptr<const Correlation>(new Correlation(
      std::move(uuid), std::move(correlationType), start, end, std::move(objects), std::move(metadata)));
}

// A linear scan in stored order. With two objects of the same type only the first is ever
// returned, and an empty set gives nullptr.
std::shared_ptr<const QuantitySample> Correlation::objectOfType(const std::string& quantityType) const {
  for (const auto& object : objects_)
    if (object->sampleType() == quantityType) return object;
  return nullptr;
}

}  // namespace health
