/*
 * Maps each delegate-answered sync type to a ServiceDelegateRoute whose four closures are built
 * from a pointer to the facade's delegate member and three member-function pointers of that
 * delegate's protocol. Two overloads of route are chosen by those signatures: one drops the owner
 * argument, the other passes it on. The table is built once on first use, and serviceDelegateRoute
 * returns a pointer into it or nullptr. Every closure reads the delegate member at call time, so a
 * delegate set or cleared after the table was built is seen.
 */
#include "Cloud4Function/serviceops/ServiceDelegateRoutes.h"

#include <map>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"

namespace {

using platform::Value;

// A pointer to a facade data member holding shared_ptr<Delegate>; facade.*slot reads that member's
// current value.
template <class Delegate>
using Slot = std::shared_ptr<Delegate> NXCloud4CoreClass::*;

// A protocol whose answers do not name the owner.
template <class Delegate>
ServiceDelegateRoute route(Slot<Delegate> slot, void (Delegate::*success)(const Value&, const Value&),
                           void (Delegate::*failed)(const std::string&, const Value&),
                           void (Delegate::*networkError)(const std::string&, int, const Value&)) {
  // The closures capture only the member pointers by value and receive the facade at each call, so
  // the table holds no facade. Copying the shared_ptr into delegate keeps the delegate alive for
  // the call even if the facade member is reset inside it.
  return {
      [=](NXCloud4CoreClass& facade, const Value& value, const Value& queueNub, const std::string&) {
        // An unset delegate makes the call do nothing; the owner argument is ignored because this
        // protocol has no place for it.
        if (auto delegate = facade.*slot) (*delegate.*success)(value, queueNub);
      },
      [=](NXCloud4CoreClass& facade, const std::string& code, const Value& queueNub, const std::string&) {
        if (auto delegate = facade.*slot) (*delegate.*failed)(code, queueNub);
      },
      [=](NXCloud4CoreClass& facade, const std::string& errorType, int syncType, const Value& queueNub,
          const std::string&) {
        if (auto delegate = facade.*slot) (*delegate.*networkError)(errorType, syncType, queueNub);
      },
      [=](const NXCloud4CoreClass& facade) { return facade.*slot != nullptr; },
  };
}

// A protocol whose answers name the owner the request served.
template <class Delegate>
ServiceDelegateRoute route(Slot<Delegate> slot,
                           void (Delegate::*success)(const Value&, const Value&, const std::string&),
                           void (Delegate::*failed)(const std::string&, const Value&, const std::string&),
                           void (Delegate::*networkError)(const std::string&, int, const Value&,
                                                          const std::string&)) {
  // Overload resolution picks this version when each member function takes a trailing const
  // std::string&; a protocol whose three signatures match neither version does not compile.
  return {
      [=](NXCloud4CoreClass& facade, const Value& value, const Value& queueNub, const std::string& owner) {
        // The owner the request served is passed through unchanged as the last argument.
        if (auto delegate = facade.*slot) (*delegate.*success)(value, queueNub, owner);
      },
      [=](NXCloud4CoreClass& facade, const std::string& code, const Value& queueNub,
          const std::string& owner) {
        if (auto delegate = facade.*slot) (*delegate.*failed)(code, queueNub, owner);
      },
      [=](NXCloud4CoreClass& facade, const std::string& errorType, int syncType, const Value& queueNub,
          const std::string& owner) {
        if (auto delegate = facade.*slot) (*delegate.*networkError)(errorType, syncType, queueNub, owner);
      },
      [=](const NXCloud4CoreClass& facade) { return facade.*slot != nullptr; },
  };
}

using F = NXCloud4CoreClass;

// A function-local static, so the map is built on the first call and, under C++11 rules, once even
// if threads race. Keys are 0 to 14 and 17; any other type, 15 and 16 included, is absent.
const std::map<int, ServiceDelegateRoute>& routes() {
  static const std::map<int, ServiceDelegateRoute> table = {
      {0, route(&F::cloudSyncUnitDelegate, &NXCloudSyncUnitDelegate::cloudSyncUnitSuccess,
                &NXCloudSyncUnitDelegate::cloudSyncUnitFailed,
                &NXCloudSyncUnitDelegate::cloudSyncUnitNetWorkError)},
      {1, route(&F::cloudSyncQueryBinedAMDelegate,
                &NXCloudSyncQueryBinedAMDelegate::cloudSyncQueryBinedAMSuccess,
                &NXCloudSyncQueryBinedAMDelegate::cloudSyncQueryBinedAMFailed,
                &NXCloudSyncQueryBinedAMDelegate::cloudSyncQueryBinedAMNetWorkError)},
      {2, route(&F::cloudSyncBinedAMDelegate, &NXCloudSyncBinedAMDelegate::cloudSyncBinedAMSuccess,
                &NXCloudSyncBinedAMDelegate::cloudSyncBinedAMFailed,
                &NXCloudSyncBinedAMDelegate::cloudSyncBinedAMNetWorkError)},
      {3, route(&F::cloudSyncDisbinedAMDelegate, &NXCloudSyncDisbinedAMDelegate::cloudSyncDisbinedAMSuccess,
                &NXCloudSyncDisbinedAMDelegate::cloudSyncDisbinedAMFailed,
                &NXCloudSyncDisbinedAMDelegate::cloudSyncDisbinedAMNetWorkError)},
      {4, route(&F::cloudSyncFeedbackDelegate, &NXCloudSyncFeedbackDelegate::cloudSyncFeedbackSuccess,
                &NXCloudSyncFeedbackDelegate::cloudSyncFeedbackFailed,
                &NXCloudSyncFeedbackDelegate::cloudSyncFeedbackNetWorkError)},
      {5, route(&F::cloudSyncModifyAMPlanDelegate,
                &NXCloudSyncModifyAMPlanDelegate::cloudSyncModifyAMPlanSuccess,
                &NXCloudSyncModifyAMPlanDelegate::cloudSyncModifyAMPlanFailed,
                &NXCloudSyncModifyAMPlanDelegate::cloudSyncModifyAMPlanNetWorkError)},
      {6, route(&F::cloudSyncAdminDisbinedAMDelegate,
                &NXCloudSyncAdminDisbinedAMDelegate::cloudSyncAdminDisbinedAMSuccess,
                &NXCloudSyncAdminDisbinedAMDelegate::cloudSyncAdminDisbinedAMFailed,
                &NXCloudSyncAdminDisbinedAMDelegate::cloudSyncAdminDisbinedAMNetWorkError)},
      {7, route(&F::cloudSyncBinedThirdPartyAccountDelegate,
                &NXCloudSyncBinedThirdPartyAccountDelegate::cloudSyncBinedThirdPartyAccountSuccess,
                &NXCloudSyncBinedThirdPartyAccountDelegate::cloudSyncBinedThirdPartyAccountFailed,
                &NXCloudSyncBinedThirdPartyAccountDelegate::cloudSyncBinedThirdPartyAccountNetWorkError)},
      {8,
       route(&F::cloudSyncQueryUpdateDelegate, &NXCloudSyncQueryUpdateDelegate::cloudSyncQueryUpdateSuccess,
             &NXCloudSyncQueryUpdateDelegate::cloudSyncQueryUpdateFailed,
             &NXCloudSyncQueryUpdateDelegate::cloudSyncQueryUpdateNetWorkError)},
      {9, route(&F::cloudSyncQueryStripInfoDelegate,
                &NXCloudSyncQueryStripInfoDelegate::cloudSyncQueryStripInfoSuccess,
                &NXCloudSyncQueryStripInfoDelegate::cloudSyncQueryStripInfoFailed,
                &NXCloudSyncQueryStripInfoDelegate::cloudSyncQueryStripInfoNetWorkError)},
      {10, route(&F::cloudSyncQueryDeviceSyncTSDelegate,
                 &NXCloudSyncQueryDeviceSyncTSDelegate::cloudSyncQueryDeviceSyncTSSuccess,
                 &NXCloudSyncQueryDeviceSyncTSDelegate::cloudSyncQueryDeviceSyncTSFailed,
                 &NXCloudSyncQueryDeviceSyncTSDelegate::cloudSyncQueryDeviceSyncTSNetWorkError)},
      {11, route(&F::cloudSyncUserBinedStripDelegate,
                 &NXCloudSyncUserBinedStripDelegate::cloudSyncUserBinedStripSuccess,
                 &NXCloudSyncUserBinedStripDelegate::cloudSyncUserBinedStripFailed,
                 &NXCloudSyncUserBinedStripDelegate::cloudSyncUserBinedStripNetWorkError)},
      {12, route(&F::cloudSyncUserBinedDeviceDelegate,
                 &NXCloudSyncUserBinedDeviceDelegate::cloudSyncUserBinedDeviceSuccess,
                 &NXCloudSyncUserBinedDeviceDelegate::cloudSyncUserBinedDeviceFailed,
                 &NXCloudSyncUserBinedDeviceDelegate::cloudSyncUserBinedDeviceNetWorkError)},
      {13, route(&F::cloudSyncUserPlanWeightDelegate,
                 &NXCloudSyncUserPlanWeightDelegate::cloudSyncUserPlanWeightSuccess,
                 &NXCloudSyncUserPlanWeightDelegate::cloudSyncUserPlanWeightFailed,
                 &NXCloudSyncUserPlanWeightDelegate::cloudSyncUserPlanWeightNetWorkError)},
      {14, route(&F::cloudSyncUserPlanSleepTimeDelegate,
                 &NXCloudSyncUserPlanSleepTimeDelegate::cloudSyncUserPlanSleepTimeSuccess,
                 &NXCloudSyncUserPlanSleepTimeDelegate::cloudSyncUserPlanSleepTimeFailed,
                 &NXCloudSyncUserPlanSleepTimeDelegate::cloudSyncUserPlanSleepTimeNetWorkError)},
      {17, route(&F::cloudSyncAudioToCloudDelegate,
                 &NXCloudSyncAudioToCloudDelegate::cloudSyncAudioToCloudSuccess,
                 &NXCloudSyncAudioToCloudDelegate::cloudSyncAudioToCloudFailed,
                 &NXCloudSyncAudioToCloudDelegate::cloudSyncAudioToCloudNetWorkError)},
  };
  // Returned by reference and never modified afterwards, so pointers into it stay valid for the
  // rest of the program.
  return table;
}

}  // namespace

// For example 17 gives the audio upload route and 15 gives nullptr; both calls to routes() reach
// the same static map, so comparing with its end is valid.
const ServiceDelegateRoute* serviceDelegateRoute(int syncType) {
  auto found = routes().find(syncType);
  return found == routes().end() ? nullptr : &found->second;
}
