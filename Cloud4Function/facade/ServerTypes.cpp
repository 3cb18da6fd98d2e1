/*
 * Maps a server type to its default hosts and path suffixes. Each row names its hosts by
 * configuration key, and serverTypeHosts resolves those keys under "cloud.hosts." on every call
 * while copying the suffixes as written.
 */
#include "Cloud4Function/facade/ServerTypes.h"

#include "platform/foundation/Configuration.h"

namespace {

struct Row {
  int serverType;
  const char* host;
  const char* suffix;
  const char* apiCenterHost;
  const char* apiCenterSuffix;
};

constexpr Row kRows[] = {
    {1, "lanTestB", ".ashx", "lanTestB", ".ashx"}, {2, "lanTestC", ".htm", "lanTestC", ".ashx"},
    {3, "test", ".htm", "test", ".htm"},           {4, "production", ".htm", "production", ".htm"},
    {5, "addressA", ".htm", "addressA", ".htm"},   {7, "production", ".htm", "lanTestA", ".ashx"},
    {8, "china", ".htm", "china", ".htm"},         {9, "addressB", ".htm", "addressB", ".htm"},
};
// Used when no row matches, for example types 0 and 6; its serverType field is never compared.
constexpr Row kProduction = {0, "production", ".htm", "production", ".htm"};

std::string configuredHost(const char* name) {
  return platform::Configuration::shared().string(std::string("cloud.hosts.") + name);
}

}  // namespace

ServerTypeHosts serverTypeHosts(int serverType) {
  const Row* row = &kProduction;
  for (const Row& candidate : kRows)
    if (candidate.serverType == serverType) row = &candidate;
  // For example, type 7 yields the production host with ".htm" for ordinary requests and the
  // lanTestA host with ".ashx" for apicenter ones.
  return {configuredHost(row->host), row->suffix, configuredHost(row->apiCenterHost), row->apiCenterSuffix};
}
