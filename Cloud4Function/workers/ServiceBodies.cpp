#include "Cloud4Function/workers/ServiceBodies.h"

#include <map>

namespace {

using V = ServiceFieldValue;

const std::map<int, ServiceBody> kBodies = {
    // token_refresh: the refresh token and the account name come from the parameters.
    {19, {{{"TokenRefresh", V::Parameter, "ReToken"}, {"Un", V::Parameter, "NuvexaID"}}}},
};

}  // namespace

const ServiceBody* serviceBody(int syncType) {
  auto found = kBodies.find(syncType);
  return found == kBodies.end() ? nullptr : &found->second;
}
