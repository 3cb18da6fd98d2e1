#pragma once
// A member of the account holder's family with an account of its own at the loopback cloud, kept on the
// phone as the family download keeps one: its number, name, GUID and token, its token pair in the token
// store.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/Value.h"
#include "store/StoreStack.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "tools/cloud-sim/SimStore.h"

namespace nxtest {

inline std::shared_ptr<MemberUser> keepCloudFamilyMember(cloudsim::SimStore& cloud, User& holder,
                                                         const std::string& name) {
  nlohmann::json entry = cloud.addFamilyMember(holder.cloudSerialNumber().value_or(0), name);
  const std::int64_t number = entry["mberId"];
  const std::string token = entry["memberToken"];
  auto context = StoreStack::shared().managedObjectContext();
  auto member = context->insertNewObject<MemberUser>();
  member->setMemberCloudSerialNumber(number);
  member->setMemberRule(name);
  member->setMemberGUID(entry["memberGUID"].get<std::string>());
  member->setMemberToken(token);
  holder.addMemberUserObject(member);
  EXPECT_TRUE(context->save());
  CloudTokenStore::save(std::to_string(number),
                        platform::Value::makeDictionary(
                            {{"Token", token}, {"ReToken", entry["memberRefreshToken"].get<std::string>()}}));
  return member;
}

}  // namespace nxtest
