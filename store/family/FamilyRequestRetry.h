#pragma once
// The family request of an account holder that failed is asked again, later each time, while that holder
// stays signed in. The cloud client's member loops serve only the members a family answer names, so a request
// lost to a network drop would leave the members' readings on the phone until something asked again. One
// request is out at a time: a request sent while a retry is due takes its place. A sign-out ends the retries
// and their back-off. Main thread only.

#include <cstdint>
#include <memory>

class User;

namespace family_request_retry {

// A family request goes out now, in place of a due retry; its ticket names it to `failed`.
std::uint64_t sent();
// The request `ticket` for `holder`'s family failed: the next goes after the back-off, when it was the last
// request sent and the holder is the account holder signed in (the guest has no family at the cloud).
void failed(const std::shared_ptr<User>& holder, std::uint64_t ticket);
// A family answer came: nothing more is due, and the next failure starts the back-off afresh.
void answered();

}  // namespace family_request_retry
