/*
 * Builds the interpretation request for a reading and extracts the reply's text. It needs the
 * user's cloud number and the reading's identifier and time, and it asks the data controller
 * whether the reading's day is a solar term.
 */
#include "measure/result/ReadingInterpretation.h"

#include <cstdlib>

#include "common/dates/NXCommDateClass.h"
#include "measure/result/ReadingLevel.h"
#include "store/NXCommDataController.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/User.h"

std::optional<platform::Value> interpretationRequest(const std::shared_ptr<User>& user,
                                                     const BPMeasureResult& reading) {
  if (!user || !user->cloudSerialNumber() || !reading.bpDataID() || !reading.bpMeasureDate())
    return std::nullopt;
  const ReadingLevel* level = readingLevel(reading.wHO());

  // The day text is read as an eight-digit number and split into year, month and day. For example,
  // 20240305 gives 2024, 3 and 5.
  const long day =
      std::strtol(NXCommDateClass::yearYueRiString(*reading.bpMeasureDate()).c_str(), nullptr, 10);
  const std::string term = NXCommDataController::getLunarSpecialDate(
      static_cast<int>(day / 10000), static_cast<int>(day % 10000 / 100), static_cast<int>(day % 100));
  // A missing pulse is sent as the text "(null)".
  const std::string pulse = reading.pulse() ? std::to_string(*reading.pulse()) : "(null)";

  // "hr" carries the pulse only when no term was found. "who" is empty for a level outside 1 to 6.
  return platform::Value::makeDictionary({
      {"targetUserId", *user->cloudSerialNumber()},
      {"phoneDataId", *reading.bpDataID()},
      {"who", level ? level->serviceWord : ""},
      {"hr", term.empty() ? pulse : ""},
      {"measureFrequency", ""},
      {"Solarterms", term},
  });
}

void prepareInterpretationRequest() {
  // The result is discarded; the call is made only for its effect on the formatter.
  NXCommDateClass::yearYueRiString(platform::Date::now());
}

std::optional<std::string> interpretationText(const platform::Value& reply) {
  const platform::Value& text = reply["data"];
  if (!text.isString()) return std::nullopt;
  return text.string();
}
