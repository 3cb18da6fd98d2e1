#include "Cloud4Function/services/CloudFacadeServices.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/ProcessValue.h"

namespace {

std::shared_ptr<CloudFacadeServices>& installed() {
  static platform::ProcessValue<std::shared_ptr<CloudFacadeServices>> services;
  return services.get();
}

}  // namespace

std::shared_ptr<CloudFacadeServices> CloudFacadeServices::current() {
  if (auto services = installed()) return services;
  return NXCloud4CoreClass::getCloudCoreClassInstance();
}

void CloudFacadeServices::install(std::shared_ptr<CloudFacadeServices> services) {
  installed() = std::move(services);
}
