#pragma once
// The family request of an account holder that failed is asked again, later each time, while that holder
// stays signed in. The cloud client's member loops serve only the members a family answer names, so a request
// lost to a network drop would leave the members' readings on the phone until something asked again. Main
// thread only.

#include <memory>

class User;

namespace family_request_retry {

// The request for `holder`'s family failed: it goes again after the back-off, unless one is due already.
void failed(const std::shared_ptr<User>& holder);
// A family answer came: nothing more is due, and the next failure starts the back-off afresh.
void answered();

}  // namespace family_request_retry
