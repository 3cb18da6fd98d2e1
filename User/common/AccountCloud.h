#pragma once
// The cloud facade as the account screens reach it.

#include <memory>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"

namespace account_cloud {

inline std::shared_ptr<NXCloud4CoreClass> facade() {
  return NXCloud4CoreClass::getCloudCoreClassInstance();
}

}  // namespace account_cloud
