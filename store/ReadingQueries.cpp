/*
 * Reads blood-pressure readings (BPMeasureResult) of the current account holder, a chosen member
 * or a given User, filtered by measurement date or source and sorted by bpMeasureDate. It also
 * builds manual-entry identifiers from an app-wide UUID kept in the user defaults. Every fetch
 * goes through fetchReadings, which ties the condition to the owner and runs in the owner's own
 * context. CurrentPerson::resolve decides whose readings the date-range query shows.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/dates/NXCommDateClass.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/UserDefaults.h"
#include "store/CurrentPerson.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

using objectstore::FetchRequest;
using objectstore::Predicate;
using Readings = NXCommDataController::Readings;

// Readings whose bpResultSource equals this value are the ones the "WithoutHealthKitData" queries
// leave out.
constexpr std::int64_t kHealthStoreSource = 4;

Predicate measuredBetween(platform::Date from, platform::Date to) {
  return Predicate::between("bpMeasureDate", platform::Value(from), platform::Value(to));
}

// The owner's readings that match `condition`, fetched in the owner's context.
Readings fetchReadings(const std::shared_ptr<objectstore::ManagedObject>& owner, const char* ownerKey,
                       Predicate condition, std::vector<objectstore::SortDescriptor> sort = {},
                       std::size_t limit = 0) {
  // A missing owner, or one not attached to a context, gives an empty list instead of a fetch.
  if (!owner) return {};
  auto context = owner->managedObjectContext();
  if (!context) return {};
  FetchRequest request;
  // The relation to the owner is always part of the predicate, so no fetch here returns another
  // person's readings.
  request.predicate = Predicate::related(ownerKey, owner) && condition;
  request.sortDescriptors = std::move(sort);
  request.fetchLimit = limit;
  return context->fetch<BPMeasureResult>(request);
}

std::vector<objectstore::SortDescriptor> byMeasureDate(bool ascending) {
  return {{"bpMeasureDate", ascending}};
}

}  // namespace

std::shared_ptr<MemberUser> NXCommDataController::getMemberUser() {
  return CurrentPerson::resolve().member;
}

std::optional<std::string> NXCommDataController::getMemberUserUN() {
  CurrentPerson person = CurrentPerson::resolve();
  // The member's GUID wins over the holder's cloud name; with neither, the answer is nullopt.
  if (person.member) return person.member->memberGUID();
  if (person.user) return person.user->NuvexaCloud();
  return std::nullopt;
}

Readings NXCommDataController::getBPMInfoIntervalBeginDate(Date begin, Date end) {
  CurrentPerson person = CurrentPerson::resolve();
  // Both ends pass through getStartTime and getEndTime first, unlike
  // getBPMInfoIntervalBeginDateWithHour, which uses begin and end as given.
  Predicate period = measuredBetween(NXCommDateClass::getStartTime(begin), NXCommDateClass::getEndTime(end));
  // The holder's readings are related through "user", a member's through "memberUser".
  if (person.isAccountHolder) return fetchReadings(person.user, "user", period);
  // A chosen member that no longer exists shows nothing, not the holder's readings.
  return fetchReadings(person.member, "memberUser", period);
}

Readings NXCommDataController::getAllBPMInfoWithAscend(bool ascending) {
  return getAllBPMInfoWithAscend(ascending, NXUserDatabaseControllerYQ::getCurrentUser());
}

Readings NXCommDataController::getAllBPMInfo() {
  return getAllBPMInfoWithAscend(true);
}

Readings NXCommDataController::getAllBPMInfoWithAscend(bool ascending, const std::shared_ptr<User>& user) {
  return fetchReadings(user, "user", Predicate(), byMeasureDate(ascending));
}

std::shared_ptr<BPMeasureResult> NXCommDataController::getBPNewestInfo() {
  // A descending date sort with a limit of 1 leaves just the latest reading, or null when there is
  // none.
  Readings newest = fetchReadings(NXUserDatabaseControllerYQ::getCurrentUser(), "user", Predicate(),
                                  byMeasureDate(false), 1);
  return newest.empty() ? nullptr : newest.front();
}

Readings NXCommDataController::getAllBPMInfoWithoutHealthKitData() {
  return fetchReadings(NXUserDatabaseControllerYQ::getCurrentUser(), "user",
                       Predicate::notEqual("bpResultSource", kHealthStoreSource), byMeasureDate(true));
}

Readings NXCommDataController::getAllBPMInfoWithoutHealthKitDataWithContext(
    const std::shared_ptr<objectstore::Context>& context) {
  // The user is resolved through the given context, and the fetch runs in the context that user
  // belongs to.
  return fetchReadings(NXUserDatabaseControllerYQ::getCurrentUserWithContext(context), "user",
                       Predicate::notEqual("bpResultSource", kHealthStoreSource), byMeasureDate(true));
}

Readings NXCommDataController::getBPMInfoIntervalBeginDateWithHour(Date begin, Date end) {
  return fetchReadings(NXUserDatabaseControllerYQ::getCurrentUser(), "user", measuredBetween(begin, end));
}

Readings NXCommDataController::getBPMInfoIntervalBeginDateWithHourFromArray(Date begin, Date end,
                                                                            const Readings& readings) {
  Readings within;
  // The range is half-open, so a reading at exactly `end` is left out; null readings and ones
  // without a date are dropped, and the input order is kept.
  std::copy_if(readings.begin(), readings.end(), std::back_inserter(within), [&](const auto& reading) {
    auto measured = reading ? reading->bpMeasureDate() : std::nullopt;
    return measured && *measured >= begin && *measured < end;
  });
  return within;
}

Readings NXCommDataController::getBPMeasureResultFromDate(Date from, Date to, bool ascending,
                                                          const std::shared_ptr<User>& user) {
  return fetchReadings(user, "user",
                       measuredBetween(NXCommDateClass::getStartTime(from), NXCommDateClass::getEndTime(to)),
                       byMeasureDate(ascending));
}

std::vector<std::shared_ptr<objectstore::ManagedObject>> NXCommDataController::getPOMeasureResultFromDate(
    Date, Date, bool, const std::shared_ptr<User>&) {
  return {};
}

std::vector<std::shared_ptr<objectstore::ManagedObject>> NXCommDataController::getWeightMeasureResultFromDate(
    Date, Date, bool, const std::shared_ptr<User>&) {
  return {};
}

std::string NXCommDataController::fetchUUID() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  std::optional<std::string> stored = defaults.string("AppUUID");
  // A stored empty string counts as missing: a new UUID is made, stored and written at once, and
  // later calls return that same value.
  if (stored && !stored->empty()) return *stored;
  std::string made = platform::uuidString();
  defaults.setString("AppUUID", made);
  defaults.synchronize();
  return made;
}

std::string NXCommDataController::obtainManualUniquenessDataIDViaBooldPressure(
    const platform::Value& pressure, Date timeStamp) {
  std::string identifier = fetchUUID();
  identifier += std::to_string(static_cast<std::int64_t>(timeStamp.secondsSince1970));
  std::string value = std::to_string(pressure.intValue());
  // The same two-digit rule as twoDigitTail: 7 gives "07" and 128 gives "28".
  identifier += value.size() < 2 ? "0" + value : value.substr(value.size() - 2);
  // Reseeds the process-wide generator, as the phone did.
  ::srandom(static_cast<unsigned>(static_cast<std::int64_t>(platform::Date::now().secondsSince1970)));
  // random never returns a negative value, so a lies in 0 to 99 and b in 0 to 999.
  long a = ::random() % 100;
  long b = ::random() % 1000;
  char tail[8];
  // "%2ld" right-aligns in two places: a sum of 549 gives "49", while one ending in 05 gives " 5"
  // with a leading space. The 8-byte buffer holds those two characters and the terminator.
  std::snprintf(tail, sizeof tail, "%2ld", (a + b) % 100);
  identifier += tail;
  identifier += "000000";
  return identifier;
}
