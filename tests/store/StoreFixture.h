#pragma once
// A fresh environment with the application's store stack: helpers to make records and to "restart the
// process" (every singleton forgotten, the store opened again from its file).

#include <memory>
#include <string>

#include "platform/foundation/ProcessReset.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "tests/support/TestEnvironment.h"

namespace storetest {

class StoreFixture : public nxtest::TestEnvironment {
 protected:
  std::shared_ptr<objectstore::Context> context() { return StoreStack::shared().managedObjectContext(); }
  std::filesystem::path storeFile() const {
    return dataDirectory() / "Documents" / StoreStack::kStoreFileName;
  }
  // Forgets the stack and every record, as a new process would.
  void restart() { platform::runProcessResets(); }
  bool save() { return context()->save(); }

  std::shared_ptr<User> makeUser(const std::string& name, std::int64_t number) {
    auto user = context()->insertNewObject<User>();
    user->setNuvexaCloud(name);
    user->setCloudSerialNumber(number);
    return user;
  }
  std::shared_ptr<MemberUser> makeMember(const std::shared_ptr<User>& user, std::int64_t number) {
    auto member = context()->insertNewObject<MemberUser>();
    member->setMemberCloudSerialNumber(number);
    user->addMemberUserObject(member);
    return member;
  }
  // A reading measured `seconds` after the test start, with its identifier from the time.
  std::shared_ptr<BPMeasureResult> makeReading(double seconds, std::int64_t sys = 120) {
    auto reading = context()->insertNewObject<BPMeasureResult>();
    reading->setSys(sys);
    reading->setDia(80);
    reading->setPulse(72);
    reading->setBpMeasureDate(platform::Date{nxtest::kTestStartSeconds + seconds});
    reading->setBpDataID("id-" + std::to_string(static_cast<long long>(seconds)));
    return reading;
  }
};

}  // namespace storetest
