#pragma once
// What the health store holds: quantity samples (one value in a unit over a time span) and correlations (a
// set of quantity samples taken together, such as systolic and diastolic pressure). Each carries a
// dictionary of metadata. Objects are immutable once made and shared between threads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace health {

class Sample {
 public:
  virtual ~Sample() = default;

  const std::string& uuid() const { return uuid_; }
  const std::string& sampleType() const { return sampleType_; }
  platform::Date startDate() const { return startDate_; }
  platform::Date endDate() const { return endDate_; }
  // A dictionary; null when the sample carries none.
  const platform::Value& metadata() const { return metadata_; }

 protected:
  Sample(std::string uuid, std::string sampleType, platform::Date start, platform::Date end,
         platform::Value metadata);

 private:
  std::string uuid_;
  std::string sampleType_;
  platform::Date startDate_;
  platform::Date endDate_;
  platform::Value metadata_;
};

using SamplePtr = std::shared_ptr<const Sample>;

class QuantitySample : public Sample {
 public:
  static std::shared_ptr<const QuantitySample> make(std::string quantityType, std::string unit, double value,
                                                    platform::Date start, platform::Date end,
                                                    platform::Value metadata = {});
  // A sample read back from storage, under the identifier it was saved with.
  static std::shared_ptr<const QuantitySample> restore(std::string uuid, std::string quantityType,
                                                       std::string unit, double value, platform::Date start,
                                                       platform::Date end, platform::Value metadata);

  const std::string& unit() const { return unit_; }
  double value() const { return value_; }

 private:
  QuantitySample(std::string uuid, std::string quantityType, std::string unit, double value,
                 platform::Date start, platform::Date end, platform::Value metadata);

  std::string unit_;
  double value_;
};

class Correlation : public Sample {
 public:
  using Objects = std::vector<std::shared_ptr<const QuantitySample>>;

  static std::shared_ptr<const Correlation> make(std::string correlationType, platform::Date start,
                                                 platform::Date end, Objects objects,
                                                 platform::Value metadata = {});
  static std::shared_ptr<const Correlation> restore(std::string uuid, std::string correlationType,
                                                    platform::Date start, platform::Date end, Objects objects,
                                                    platform::Value metadata);

  const Objects& objects() const { return objects_; }
  // The first object of that quantity type, or nullptr.
  std::shared_ptr<const QuantitySample> objectOfType(const std::string& quantityType) const;

 private:
  Correlation(std::string uuid, std::string correlationType, platform::Date start, platform::Date end,
              Objects objects, platform::Value metadata);

  Objects objects_;
};

}  // namespace health
