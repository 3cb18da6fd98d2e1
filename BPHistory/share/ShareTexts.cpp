/*
 * Builds the plain texts that shares send: the chat, mail and SMS bodies join a bracketed heading,
 * an optional name line and per-reading texts with CR LF, while sinaReadingText formats one blood
 * pressure reading from the shared unit and date helpers. sinaLinePass then rewrites a finished
 * Sina text line by line. Each function returns a new string and keeps no state.
 */
#include "BPHistory/share/ShareTexts.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/dates/NXCommDateClass.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/LocalizedStrings.h"
#include "store/model/BPMeasureResult.h"

namespace share_texts {
namespace {

constexpr char kLineBreak[] = "\r\n";
constexpr char kSummaryHeading[] = "我的血压摘要";
constexpr char kMailHeading[] = "My Blood Pressure Summary";
constexpr std::size_t kMailReadingLimit = 100;

std::string bracketed(const std::string& heading) {
  return "[" + heading + "]" + kLineBreak;
}

std::string unitText() {
  // With no unit set, the literal "(null)" appears in the text.
  return NXCommUnitClass::getBPUnit().value_or("(null)");
}

std::string pressureLine(const char* label, std::optional<std::int64_t> mmHg, const std::string& unit) {
  // A missing value is shown as 0 after translateBPValue.
  return platform::localized(label) + ":" +
         NXCommUnitClass::translateBPValue(static_cast<float>(mmHg.value_or(0))) + " " + unit;
}

}  // namespace

std::string nameLine(const std::string& userName) {
  return userName + kLineBreak;
}

std::string chatText(const std::vector<std::string>& readingTexts, const std::string& nameLine) {
  if (readingTexts.empty()) return {};
  return bracketed(kSummaryHeading) + nameLine + readingTexts.front() + kLineBreak;
}

std::string mailBody(const std::vector<std::string>& readingTexts) {
  if (readingTexts.empty()) return {};
  std::string body = bracketed(platform::localized(kMailHeading));
  // At most 100 readings go into a mail; 250 texts, for example, give 100 lines.
  std::size_t count = std::min(readingTexts.size(), kMailReadingLimit);
  for (std::size_t i = 0; i < count; ++i) body += readingTexts[i] + kLineBreak;
  return body;
}

std::string smsBody(const std::vector<std::string>& readingTexts) {
  if (readingTexts.empty()) return {};
  return bracketed(platform::localized(kSummaryHeading)) + readingTexts.front();
}

std::string sinaReadingText(const BPMeasureResult& reading) {
  const std::string unit = unitText();
  std::string text =
      platform::localized("Time:") +
      NXCommDateClass::getSystemDateAndTimeString(reading.bpMeasureDate().value_or(platform::Date{})) +
      kLineBreak;
  text += pressureLine("SYS", reading.sys(), unit) + kLineBreak;
  text += pressureLine("DIA", reading.dia(), unit) + kLineBreak;
  // The pulse is truncated to an int, and a missing pulse shows as 0.
  text += platform::localized("PULSE") + ":" + std::to_string(static_cast<int>(reading.pulse().value_or(0))) +
          " " + platform::localized("Beats/min");
  return text;
}

std::string sinaLinePass(const std::string& text) {
  const std::string lineBreak = kLineBreak;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Splits on CR LF: "a\r\nb" gives "a" and "b", and a trailing CR LF leaves an empty last piece.
  for (std::size_t found; (found = text.find(lineBreak, start)) != std::string::npos;
       start = found + lineBreak.size())
    pieces.push_back(text.substr(start, found - start));
  pieces.push_back(text.substr(start));

  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    // For "Tom\r\n[X]\r\nSYS:120" this gives "Tom,\r\n[X]\r\nSYS:120\r\n"; an empty input gives
    // "\r\n".
    bool plainBreak = i + 1 == pieces.size() || piece.empty() || piece.back() == ']';
    joined += piece + (plainBreak ? lineBreak : "," + lineBreak);
  }
  return joined;
}

}  // namespace share_texts
