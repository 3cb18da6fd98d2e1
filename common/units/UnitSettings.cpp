/*
 * Reads and writes the chosen units as strings in the standard user defaults. Each NXCommUnitClass
 * getter returns the key's value as stored, and each setter writes it through at once. The setters
 * store "kPa"/"mmHg", "kg(s)"/"lb(s)"/"st" and "cm"/"feet".
 */
#include "common/units/UnitSettings.h"

#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/UserDefaults.h"

std::optional<std::string> readUnit(const char* key) {
  return platform::UserDefaults::standard().string(key);
}

void writeUnit(const char* key, const std::string& unit) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(key, unit);
  // Synchronising on every write means the new unit is in the stored defaults before the call
  // returns.
  defaults.synchronize();
}

std::optional<std::string> NXCommUnitClass::getBPUnit() {
  return readUnit(kBPUnitKey);
}
void NXCommUnitClass::changeBPUnitTokPa() {
  writeUnit(kBPUnitKey, "kPa");
}
void NXCommUnitClass::changeBPUnitTommHg() {
  writeUnit(kBPUnitKey, "mmHg");
}

std::optional<std::string> NXCommUnitClass::getUnit() {
  return readUnit(kWeightUnitKey);
}
// Reads the same key as getUnit; the scale has no unit of its own.
std::optional<std::string> NXCommUnitClass::getScaleUnit() {
  return readUnit(kWeightUnitKey);
}
void NXCommUnitClass::changWeightUnit(const std::string& unit) {
  // Any text is accepted. The weight conversions treat everything other than "kg(s)" and "lb(s)"
  // as stones.
  writeUnit(kWeightUnitKey, unit);
}
void NXCommUnitClass::changUnitToKG() {
  writeUnit(kWeightUnitKey, "kg(s)");
}
void NXCommUnitClass::changUnitToLBS() {
  writeUnit(kWeightUnitKey, "lb(s)");
}
void NXCommUnitClass::changUnitToST() {
  writeUnit(kWeightUnitKey, "st");
}

std::optional<std::string> NXCommUnitClass::getHeightUnit() {
  return readUnit(kHeightUnitKey);
}
void NXCommUnitClass::changHeightUnit(const std::string& unit) {
  writeUnit(kHeightUnitKey, unit);
}
void NXCommUnitClass::changUnitToCM() {
  writeUnit(kHeightUnitKey, "cm");
}
void NXCommUnitClass::changUnitToFeet() {
  writeUnit(kHeightUnitKey, "feet");
}

std::optional<std::string> NXCommUnitClass::obtainLengthUnit() {
  return readUnit(kLengthUnitKey);
}
