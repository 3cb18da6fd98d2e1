#pragma once
// The measurement reminders the Wi-Fi monitor's configuration items carry, kept per account (a family
// member's own account included) and monitor: "SetMeasureRemind" writes the reminder list {"MeasureRemind":
// [...]} (a reminder without a "RemindID" is given one), "DeleteRemind" removes the reminders whose
// "RemindID" it lists (one without an id removes nothing), and "getMeasureRemind" answers the list, each
// "RemindTS" (seconds since 1970) written back as the text "yyyy-MM-dd-HH-mm-ss" in the cloud's time
// (UTC+8).

#include <optional>
#include <string>

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {

// nullopt for a configuration item that is not about measurement reminders.
std::optional<SimReply> answerMeasureReminders(const std::string& item, const SimForm& form,
                                               SimContext& context, const SimAccount& account);

}  // namespace cloudsim
