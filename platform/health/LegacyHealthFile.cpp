/*
 * Rebuilds a LegacyHealthFile from a property list: statuses come from the "authorizations"
 * dictionary and samples from the "samples" array. Each sample record must be a complete quantity
 * or a correlation of complete quantities. Records or statuses that do not fit are dropped and
 * mark the result incomplete instead of failing the whole read, so the caller can still import
 * what was readable.
 */
#include "platform/health/LegacyHealthFile.h"

#include <system_error>

#include "platform/foundation/PropertyList.h"

namespace health {
namespace {

using platform::Value;

std::shared_ptr<const QuantitySample> quantityFromRecord(const Value& record) {
  // A record is taken only with kind "quantity" and every field of the right type. Metadata is
  // passed on as found, whether present or absent.
  if (record["kind"].string() != "quantity" || !record["uuid"].isString() || !record["type"].isString() ||
      !record["startDate"].isDate() || !record["endDate"].isDate() || !record["unit"].isString() ||
      !record["value"].isNumber())
    return nullptr;
  return QuantitySample::restore(record["uuid"].string(), record["type"].string(), record["unit"].string(),
                                 record["value"].doubleValue(), record["startDate"].date(),
                                 record["endDate"].date(), record["metadata"]);
}

SamplePtr sampleFromRecord(const Value& record) {
  // Any kind other than "correlation" goes to the quantity check, which rejects kinds it does not
  // know.
  if (record["kind"].string() != "correlation") return quantityFromRecord(record);
  if (!record["uuid"].isString() || !record["type"].isString() || !record["startDate"].isDate() ||
      !record["endDate"].isDate() || !record["objects"].isArray())
    return nullptr;
  Correlation::Objects objects;
  for (const Value& object : record["objects"].array()) {
    auto sample = quantityFromRecord(object);
    // One unreadable inner object drops the whole correlation.
    if (!sample) return nullptr;
    objects.push_back(std::move(sample));
  }
  return Correlation::restore(record["uuid"].string(), record["type"].string(), record["startDate"].date(),
                              record["endDate"].date(), std::move(objects), record["metadata"]);
}

bool isStatus(const Value& value) {
  // Accepts 0 to 2, the values of AuthorizationStatus, so a stored NotDetermined is read as well.
  return value.isInteger() && value.integerValue() >= static_cast<int>(AuthorizationStatus::NotDetermined) &&
         value.integerValue() <= static_cast<int>(AuthorizationStatus::SharingAuthorized);
}

}  // namespace

std::optional<LegacyHealthFile> readLegacyHealthFile(const std::filesystem::path& file) {
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return std::nullopt;
  LegacyHealthFile read;
  std::optional<Value> stored = platform::readPropertyListFile(file);
  if (!stored || !stored->isDictionary() || !(*stored)["authorizations"].isDictionary() ||
      !(*stored)["samples"].isArray()) {
    read.complete = false;
    // A file that could not be read, or is not a dictionary, yields an empty incomplete result,
    // which the caller still treats as read.
    if (!stored || !stored->isDictionary()) return read;
  }
  for (const auto& [type, status] : (*stored)["authorizations"].dictionary()) {
    if (isStatus(status)) {
      read.statuses[type] = static_cast<AuthorizationStatus>(status.intValue());
    } else {
      read.complete = false;
    }
  }
  for (const Value& record : (*stored)["samples"].array()) {
    // For example, three records where one correlation holds a bad quantity give two samples and
    // complete = false.
    if (SamplePtr sample = sampleFromRecord(record)) {
      read.samples.push_back(std::move(sample));
    } else {
      read.complete = false;
    }
  }
  return read;
}

}  // namespace health
