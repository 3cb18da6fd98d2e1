/*
 * Builds the addressing of a cloud request from its port type and operation index: the service
 * code, the full URL and the configure string. The URL joins a host, a group path, the operation's
 * word from the operation table and a suffix. The route table picks the group and where the host
 * comes from: the owner's stored host, the store host or the server type's fixed apicenter host.
 * The server type's defaults fill in any host that is not stored. The configure string is built
 * only when the operation has a service code.
 */
#include <string_view>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/facade/ServerTypes.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Where the host part of an operation's URL comes from; every kind except ApiCenter falls back to
// the server type's default host when nothing is stored.
enum class HostKind {
  Owner,          // the owner's stored host
  OwnerElseBest,  // the owner's, else the best host of the host list
  Store,          // the store host
  ApiCenter,      // fixed by the server type
};

// One routing row: operations of port type `port` whose index lies in the inclusive range
// first..last go under `group`, on the host that `host` picks.
struct Route {
  CloudPortType port;
  int first, last;
  std::string_view group;
  HostKind host;
};

// Every operation not listed goes under "api5" to the owner's host.
constexpr Route kRoutes[] = {
    {CloudPortType::Download, 36, 37, "ahaccapiv2", HostKind::Owner},
    {CloudPortType::Download, 39, 39, "DoctorPatientAPI", HostKind::Owner},
    {CloudPortType::Download, 48, 48, "DoctorPatientTradeAPI", HostKind::Owner},
    {CloudPortType::Download, 49, 49, "UserTradeAPI", HostKind::Owner},
    {CloudPortType::Download, 50, 50, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Download, 52, 52, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Download, 73, 73, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Download, 66, 69, "storeapi", HostKind::Store},
    {CloudPortType::Upload, 38, 38, "DoctorPatientAPI", HostKind::Owner},
    {CloudPortType::Upload, 47, 47, "DoctorPatientTradeAPI", HostKind::Owner},
    {CloudPortType::Upload, 51, 51, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Account, 0, 11, "userauthapi", HostKind::Owner},
    {CloudPortType::Service, 4, 4, "apicenter", HostKind::ApiCenter},
    {CloudPortType::Service, 8, 8, "apicenter", HostKind::ApiCenter},
    {CloudPortType::Service, 20, 20, "apicenter", HostKind::ApiCenter},
    {CloudPortType::Service, 16, 16, "api5", HostKind::OwnerElseBest},
    {CloudPortType::Service, 24, 25, "ahaccapiv2", HostKind::Owner},
    {CloudPortType::Service, 26, 26, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Service, 44, 44, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Service, 46, 47, "UserRelationshipAPI", HostKind::Owner},
    {CloudPortType::Service, 27, 27, "storeapi", HostKind::Owner},
    {CloudPortType::Service, 28, 43, "storeapi", HostKind::Store},
    {CloudPortType::Service, 45, 45, "UserTradeAPI", HostKind::Owner},
    {CloudPortType::Service, 48, 62, "ka10mapi", HostKind::Owner},
    {CloudPortType::EqualSync, 0, 2, "api5", HostKind::OwnerElseBest},
    {CloudPortType::Device, 2, 2, "userauthapi", HostKind::Owner},
    {CloudPortType::Device, 0, 1, "Ka50Api", HostKind::Owner},
    {CloudPortType::Device, 3, 6, "Ka50Api", HostKind::Owner},
};
// Returned for any pair that no row covers; only its group and host kind are read, so its port and
// range never matter.
constexpr Route kDefaultRoute = {CloudPortType::Download, 0, 0, "api5", HostKind::Owner};

// Scans the rows in order and returns the first match. For example, Service 27 yields storeapi on
// the owner's host, while Service 28 falls in 28–43 and yields storeapi on the store host.
const Route& routeOf(int portType, int index) {
  for (const Route& route : kRoutes)
    if (static_cast<int>(route.port) == portType && index >= route.first && index <= route.last) return route;
  return kDefaultRoute;
}

// True when the pair has port type `port` and an index within the inclusive range.
bool within(int portType, int index, CloudPortType port, int first, int last) {
  return portType == static_cast<int>(port) && index >= first && index <= last;
}

// The client code ("sc") of an operation: the relation and store parts of the cloud know the application by
// codes of their own.
std::string clientCode(int portType, int index) {
  // Selects a key under "cloud.clientCodes.": relation for Download 36–37 and Service 24–25, store
  // for Download 66–69 and Service 27–43, default for everything else.
  const char* which = "default";
  if (within(portType, index, CloudPortType::Download, 36, 37) ||
      within(portType, index, CloudPortType::Service, 24, 25)) {
    which = "relation";
  } else if (within(portType, index, CloudPortType::Download, 66, 69) ||
             within(portType, index, CloudPortType::Service, 27, 43)) {
    which = "store";
  }
  return platform::Configuration::shared().string(std::string("cloud.clientCodes.") + which);
}

}  // namespace

// An empty code from the operation table means the operation has none; nullopt here also stops
// getConfigureInfoForPortType.
std::optional<std::string> NXCloud4CoreClass::getSVForPortType(int portType, int index) const {
  std::string code = CloudOperationTable::serviceCode(portType, index);
  if (code.empty()) return std::nullopt;
  return code;
}

std::optional<std::string> NXCloud4CoreClass::getWebsiteForPortType(int portType, int index,
                                                                    const Value& dataOwner) const {
  // Without a word the operation has no address, whatever the route table says.
  std::string word = CloudOperationTable::word(portType, index);
  if (word.empty()) return std::nullopt;
  const Route& route = routeOf(portType, index);
  ServerTypeHosts defaults = serverTypeHosts(cloudServerType_);
  // Apicenter operations ignore the owner and the stored hosts. For example, Service 4 under
  // server type 2 becomes the configured lanTestC host, then "/apicenter/", the word and ".ashx".
  if (route.host == HostKind::ApiCenter)
    return defaults.apiCenterHost + "/apicenter/" + word + defaults.apiCenterSuffix;

  std::optional<std::string> host;
  switch (route.host) {
    case HostKind::Owner:
      host = hostStore_.host(dataOwner);
      break;
    case HostKind::OwnerElseBest:
      host = hostStore_.host(dataOwner);
      // Falls back to the host stored under the key "BestHostKey", and only then to the server
      // type's default.
      if (!host) host = hostStore_.host(Value("BestHostKey"));
      break;
    case HostKind::Store:
      host = hostStore_.storeHost();
      break;
    case HostKind::ApiCenter:
      break;
  }
  // A stored host is used verbatim as the prefix. For example, Service 28 with store host H gives
  // H + "/storeapi/" + word + suffix.
  return host.value_or(defaults.host) + "/" + std::string(route.group) + "/" + word + defaults.suffix;
}

std::optional<std::string> NXCloud4CoreClass::getConfigureInfoForPortType(int portType, int index) const {
  std::optional<std::string> serviceCode = getSVForPortType(portType, index);
  // Both a service code and an app name are required; if either is missing the result is nullopt,
  // never a partial string.
  if (!serviceCode || cloudAppName_.empty()) return std::nullopt;
  // A missing stored user name becomes empty, so outside the shipping application the Token value
  // can be just "T_".
  std::string accountName = platform::UserDefaults::standard().string("myCurrentUN").value_or("");
  if (!Cloud4CommonToolClass::isShippingApplication()) accountName = "T_" + accountName;

  // The output keeps this field order; keys go out as written, and only the values pass through
  // URLSymbolConvert.
  const std::pair<const char*, std::string> fields[] = {
      {"sc", clientCode(portType, index)},
      {"sv", *serviceCode},
      {"AppVersion", cloudAppName_ + Cloud4CommonToolClass::getApplicationVersion()},
      {"AppGuid", Cloud4CommonToolClass::getAppGuid()},
      {"PhoneID", Cloud4CommonToolClass::getPhoneGuid()},
      {"PhoneName", Cloud4CommonToolClass::getiPhoneName()},
      {"PhoneOS", Cloud4CommonToolClass::getIosVersion()},
      {"PhoneLanguage", Cloud4CommonToolClass::getLanguage()},
      {"PhoneRegion", Cloud4CommonToolClass::getNation()},
      {"Token", accountName},
  };
  std::string text;
  for (const auto& [key, value] : fields) {
    // The '&' goes before every field but the first, giving "sc=…&sv=…&…" with no leading or
    // trailing separator.
    if (!text.empty()) text += '&';
    text += key;
    text += '=';
    text += Cloud4CommonToolClass::URLSymbolConvert(value);
  }
  return text;
}
