#pragma once
// The preferences kept in the user defaults as texts: three switches ("YES" on, anything else off) and the
// display unit of pressures ("mmHg", anything else kPa). Readings are stored in mmHg whatever the unit.

#include <string>

inline constexpr char kVoiceButtonKey[] = "VoiceButton";
inline constexpr char kResultVoiceButtonKey[] = "ResultVoiceButton";
inline constexpr char kRememberPasswordButtonKey[] = "RememberPasswordButton";

inline constexpr char kSwitchOnImage[] = "开关2.png";
inline constexpr char kSwitchOffImage[] = "开关1.png";

// The picture of the switch kept under `key`.
const char* switchImageFor(const char* key);
// Turns the switch: a missing key is first written "NO"; "NO" becomes "YES", any other value "NO". Answers
// the value written.
std::string toggleSwitch(const char* key);

// "mmHg" while the unit is mmHg, else "kPa".
std::string bpUnitText();
// Keeps `unit` when a unit is already kept (start-up always keeps one), then tells the unit's readers, in
// order: "RefreshUnitLabel", "refreshBPTrendTableViewData" and "refreshHeartRateTableViewData" (from
// `sender`), "BPHistoryViewShouldRefresh"; also when the unit did not change.
void chooseBPUnit(const std::string& unit, const void* sender);
