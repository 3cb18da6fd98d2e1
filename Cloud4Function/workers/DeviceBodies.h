#pragma once
// The form bodies of the Wi-Fi monitor's seven operations, as data in the service bodies' terms (the account
// name, the token of the request's owner, the operation's parameters, and its records as the array payload).

#include "Cloud4Function/workers/ServiceBodies.h"

// The body of device operation 0..6; nullptr for any other number.
const ServiceBody* deviceBody(int deviceType);
