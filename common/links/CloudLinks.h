#pragma once
// Links that the cloud hands out with its articles and festival activities. They open only as http or https
// pages. The service's own pages learn whose page it is: "u" with the person's cloud user number, appended
// (percent-encoded) only for the hosts configured under "content.serviceHosts", so that no other site is
// told the number.

#include <cstdint>
#include <optional>
#include <string>

// True for an http or https link (scheme compared without regard to case).
bool isWebLink(const std::string& link);

// The address to open for `link`: nullopt when it is no web link; for a service host with a person number,
// the link with "u" appended to its query ("?" or "&" as it needs, before any fragment); else the link as
// it is.
std::optional<std::string> cloudLinkAddress(const std::string& link,
                                            std::optional<std::int64_t> personNumber);
