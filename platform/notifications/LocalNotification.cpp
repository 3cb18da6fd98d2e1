/*
 * Converts a notification to and from a dictionary Value under fixed keys.
 */
#include "platform/notifications/LocalNotification.h"

namespace notifications {

namespace {

// These are the keys of the stored dictionary. The only repeat value written or accepted is
// kEveryDay.
constexpr char kFireDate[] = "fireDate";
constexpr char kTimeZone[] = "timeZone";
constexpr char kRepeatInterval[] = "repeatInterval";
constexpr char kSoundName[] = "soundName";
constexpr char kAlertBody[] = "alertBody";
constexpr char kAlertAction[] = "alertAction";
constexpr char kBadgeNumber[] = "applicationIconBadgeNumber";
constexpr char kUserInfo[] = "userInfo";
constexpr char kEveryDay[] = "day";

}  // namespace

platform::Value LocalNotification::toValue() const {
  // The four display fields are always written. The fire date, zone, repeat and user info are
  // written only when they carry something, so an absent key means unset.
  platform::Value value = platform::Value::makeDictionary({{kSoundName, soundName},
                                                           {kAlertBody, alertBody},
                                                           {kAlertAction, alertAction},
                                                           {kBadgeNumber, applicationIconBadgeNumber}});
  if (fireDate) value.set(kFireDate, *fireDate);
  if (timeZone) value.set(kTimeZone, *timeZone);
  if (repeatInterval == RepeatInterval::Day) value.set(kRepeatInterval, kEveryDay);
  if (!userInfo.isNull()) value.set(kUserInfo, userInfo);
  return value;
}

std::optional<LocalNotification> LocalNotification::fromValue(const platform::Value& value) {
  if (!value.isDictionary()) return std::nullopt;
  const platform::Value& fire = value[kFireDate];
  const platform::Value& zone = value[kTimeZone];
  const platform::Value& repeat = value[kRepeatInterval];
  // Only a present field of the wrong kind rejects the dictionary: a fire date that is not a date,
  // a zone that is not a string, or any repeat value whose string value is not kEveryDay.
  if ((!fire.isNull() && !fire.isDate()) || (!zone.isNull() && !zone.isString()) ||
      (!repeat.isNull() && repeat.stringValue() != kEveryDay)) {
    return std::nullopt;
  }
  LocalNotification notification;
  if (fire.isDate()) notification.fireDate = fire.date();
  if (zone.isString()) notification.timeZone = zone.string();
  if (!repeat.isNull()) notification.repeatInterval = RepeatInterval::Day;
  // The display fields and the badge are read through stringValue and intValue with no type check,
  // and user info is taken as it stands, null included.
  notification.soundName = value[kSoundName].stringValue();
  notification.alertBody = value[kAlertBody].stringValue();
  notification.alertAction = value[kAlertAction].stringValue();
  notification.applicationIconBadgeNumber = value[kBadgeNumber].intValue();
  notification.userInfo = value[kUserInfo];
  return notification;
}

}  // namespace notifications
