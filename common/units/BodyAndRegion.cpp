/*
 * Derives body and region figures from the current user's stored height and the current locale's
 * region code. Every region test is an exact match against a fixed list of codes, so an empty or
 * unknown code falls through to the last case.
 */
#include <algorithm>
#include <array>

#include "common/units/CurrentUserServices.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/Locale.h"

namespace {

template <std::size_t N>
bool isOneOf(const std::string& code, const std::array<const char*, N>& codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

constexpr std::array<const char*, 27> kEuropeanUnion{"GB", "FR", "DE", "IT", "NL", "BE", "LU", "DK", "IE",
                                                     "GR", "PT", "ES", "AT", "SE", "FI", "MT", "CY", "PL",
                                                     "HU", "CZ", "SK", "SI", "EE", "LV", "LT", "RO", "BG"};

}  // namespace

float NXCommUnitClass::getCurrentUserBMI(float weight) {
  auto services = CurrentUserServices::installed();
  // Height is stored in centimetres, so /100 gives metres. For example, 65 kg at 170 cm gives 65 /
  // 2.89 = 22.5. With no services installed the height is 0 and the BMI is 0 instead of a division
  // by zero.
  double metres = (services ? services->currentUserHeight() : 0.0f) / 100.0;
  if (metres == 0) return 0;
  return static_cast<float>(weight / (metres * metres));
}

std::string NXCommUnitClass::getCurrentStateCode() {
  return platform::Locale::regionCode(platform::Locale::current());
}

double NXCommUnitClass::getIdealBMI() {
  std::string code = getCurrentStateCode();
  // The lists are checked in turn, so a code appears in at most one answer. Any code not listed,
  // including "", gets 21.7.
  if (isOneOf(code, std::array{"JP", "KR", "MY", "RI", "SA", "AE", "IR"})) return 20.7;
  if (isOneOf(code, std::array{"CN", "HK", "TW"})) return 21.2;
  return 21.7;
}

bool NXCommUnitClass::isChinaZone() {
  return isOneOf(getCurrentStateCode(), std::array{"CN", "HK", "TW", "MO"});
}

int NXCommUnitClass::loadCurrentCountryCode() {
  std::string code = getCurrentStateCode();
  // The European list is checked first, then the US and Canada, then "CN" alone. "HK" and "TW"
  // therefore give 3 here even though isChinaZone counts them.
  if (isOneOf(code, kEuropeanUnion)) return 0;
  if (isOneOf(code, std::array{"US", "CA"})) return 1;
  if (code == "CN") return 2;
  return 3;
}

int NXCommUnitClass::obtainBGState(float mmolPerLitre) {
  // The bounds are exclusive from below. 7.0 is normal (0) and 7.1 is high (3); 3.9 is low (2) and
  // 1.8 is very low (1).
  if (mmolPerLitre > 7) return 3;
  if (mmolPerLitre > 3.9f) return 0;
  if (mmolPerLitre > 1.8f) return 2;
  return 1;
}
