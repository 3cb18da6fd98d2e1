/*
 * Supplies the cloud facade's shared instance as these services' default implementation.
 */
#include "Cloud4Function/services/CloudFacadeServices.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"

std::shared_ptr<CloudFacadeServices> CloudFacadeServices::makeDefault() {
  return NXCloud4CoreClass::getCloudCoreClassInstance();
}
