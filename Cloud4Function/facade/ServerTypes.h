#pragma once
// The default hosts of each server type, as data: the configured host (a URL prefix under "cloud.hosts")
// and the path suffix of ordinary requests, and the same for the fixed-host "apicenter" requests. Type 8 is
// the shipping one; 0, 6 and any unknown type use production.

#include <string>

struct ServerTypeHosts {
  std::string host;
  std::string suffix;
  std::string apiCenterHost;
  std::string apiCenterSuffix;
};

ServerTypeHosts serverTypeHosts(int serverType);
