#pragma once
// The notifications a device test asks to record, each with the virtual time it came; shared by the
// device fixtures.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace devicetest {

struct Posted {
  double time = 0;
  std::string name;
  const void* object = nullptr;
  platform::Value userInfo;
};

class RecordedNotifications {
 protected:
  // The virtual clock's time.
  double now() const;
  // Records every later notification of that name.
  void record(const std::string& name);
  std::vector<Posted> posted(const std::string& name) const;

 private:
  std::shared_ptr<std::vector<Posted>> posted_ = std::make_shared<std::vector<Posted>>();
  int observerTag_ = 0;
};

}  // namespace devicetest
