#pragma once
// Which hosts handed out by the cloud (a region host, the best host, the store host) the client may use: only
// an https URL prefix ("https://host" or "https://host:port", nothing after it) whose host is on the
// configured allow-list "cloud.allowedHosts" (compared without regard to case).

#include <string_view>

bool isAllowedCloudHost(std::string_view url);
