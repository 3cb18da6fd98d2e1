// The name of the Chinese solar term that falls on a day, sent with a reading's interpretation request.

#include <array>

#include "store/NXCommDataController.h"
#include "store/calendar/SolarTermDays.h"

namespace {

constexpr std::array<const char*, 24> kSolarTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

}  // namespace

std::string NXCommDataController::getLunarSpecialDate(int year, int month, int day) {
  // Outside the table's years nothing is known of the terms.
  if (year < kSolarTermFirstYear || year > kSolarTermLastYear || month < 1 || month > 12) return {};
  std::uint8_t days = kSolarTermDays[static_cast<std::size_t>((year - kSolarTermFirstYear) * 12 + month - 1)];
  int termDay = day < 15 ? 15 - (days >> 4) : 15 + (days & 0x0F);
  if (day != termDay) return {};
  return kSolarTermNames[static_cast<std::size_t>((month - 1) * 2 + (day > 15 ? 1 : 0))];
}
