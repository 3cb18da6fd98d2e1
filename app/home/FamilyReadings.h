#pragma once
// The download the push routing asks for when a pushed reading is the account holder's own (a member's
// readings come down through the store's family calls).

namespace family_readings {

void downloadHolderReadings();

}  // namespace family_readings
