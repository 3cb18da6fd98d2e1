#include "Cloud4Function/facade/NXCloud4CoreClass.h"

namespace {

template <class Delegate>
void emptyIfHeldBy(std::shared_ptr<Delegate>& slot, const NXCloudAccountDelegate& holder) {
  if (slot && static_cast<const NXCloudAccountDelegate*>(slot.get()) == &holder) slot = nullptr;
}

}  // namespace

void NXCloud4CoreClass::releaseAccountDelegateSlots(const NXCloudAccountDelegate& holder) {
  emptyIfHeldBy(cloudUserRegisterDelegate, holder);
  emptyIfHeldBy(cloudUserLoginDelegate, holder);
  emptyIfHeldBy(cloudUserExistDelegate, holder);
  emptyIfHeldBy(cloudUserDataUploadDelegate, holder);
  emptyIfHeldBy(cloudUserDataDownloadDelegate, holder);
  emptyIfHeldBy(cloudUserThirdPartyLoginDelegate, holder);
  emptyIfHeldBy(cloudUserRegisterWithInfoDelegate, holder);
  emptyIfHeldBy(cloudUserModifyPassWordDelegate, holder);
  emptyIfHeldBy(cloudUserFindPassWordDelegate, holder);
  emptyIfHeldBy(cloudUserGetVerifyCodeDelegate, holder);
  emptyIfHeldBy(cloudUserVerifyCodeDelegate, holder);
  emptyIfHeldBy(cloudUserFastVerifyDelegate, holder);
}
