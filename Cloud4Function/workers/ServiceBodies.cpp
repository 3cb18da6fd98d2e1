/*
 * Holds the form bodies of the 63 service operations as a constant table indexed by sync type,
 * built from a few helpers. signedIn gives the Un and VerifyToken fields with an optional payload.
 * store does the same with UserEmail in place of Un and extra fields after the token. signedInWith
 * and parameters give field lists with no payload. serviceBody range-checks the type and returns a
 * pointer into the table, and speaksForAnAccount tells whether a body carries the token field.
 */
#include "Cloud4Function/workers/ServiceBodies.h"

#include <algorithm>
#include <array>

namespace {

using V = ServiceValue;
using P = ServicePayload;

// Un and UserEmail both take the Name value and differ only in key, so the store bodies send the
// same account name under another key.
const ServiceBodyField kUn{"Un", V::Name};
const ServiceBodyField kToken{"VerifyToken", V::Token};
const ServiceBodyField kUserEmail{"UserEmail", V::Name};

// The default arguments give a body of just Un and VerifyToken with no payload, as in entries 1,
// 26, 57 and 60.
ServiceBody signedIn(std::string_view payloadKey = {}, P payload = P::None) {
  return {{kUn, kToken}, payloadKey, payload};
}

// UserEmail and VerifyToken always come first, then the extra fields in their given order. Entry
// 33, for example, sends UserEmail, VerifyToken, PageSize, TS.
ServiceBody store(std::vector<ServiceBodyField> more = {}, std::string_view payloadKey = {},
                  P payload = P::None) {
  std::vector<ServiceBodyField> fields{kUserEmail, kToken};
  fields.insert(fields.end(), more.begin(), more.end());
  return {fields, payloadKey, payload};
}

// A body made only of the given fields, with no payload and no token, so the operation is not tied
// to an account.
ServiceBody parameters(std::vector<ServiceBodyField> fields) {
  return {std::move(fields)};
}

// Like signedIn with no payload, but with the extra fields after Un and VerifyToken, in their
// given order.
ServiceBody signedInWith(std::vector<ServiceBodyField> more) {
  std::vector<ServiceBodyField> fields{kUn, kToken};
  fields.insert(fields.end(), more.begin(), more.end());
  return {fields};
}

// The second argument fills the field's third member, which the one-argument form below sets to
// the key itself.
ServiceBodyField parameter(std::string_view key, std::string_view name) {
  return {key, V::Parameter, name};
}
ServiceBodyField parameter(std::string_view key) {
  return parameter(key, key);
}

// An entry's position is its sync type, as the trailing comments number them, so moving or
// inserting an entry changes what every later number sends. Empty entries such as 8, 20 and 23
// have no fields and no payload. Entries 4, 9, 10, 16 to 19 and 50 carry no token. Entry 6 sends
// the typed password as PW, entry 16 sends the owner as Mac, and entry 47 always sends
// StatusChangeTime as the constant "0".
const std::array<ServiceBody, 63> kBodies = {{
    signedIn("UploadData", P::Parameters),                                 // 0 sync_unit
    signedIn(),                                                            // 1 amsearch
    signedIn("UploadData", P::ParametersInArray),                          // 2 ambinding
    signedIn("UploadData", P::ParametersInArray),                          // 3 amunbinding
    {{}, "UploadData", P::Parameters},                                     // 4 user_feedback
    signedIn("UploadData", P::SyncLogRecord),                              // 5 amplanrevise
    {{kUn, {"PW", V::Password}}, "UploadData", P::ParametersInArray},      // 6 amadminunbinding
    signedIn("UploadData", P::ParametersInArray),                          // 7 bingdingthirdpart
    {},                                                                    // 8 ForceUpdate
    parameters({parameter("BottleId")}),                                   // 9 bgbottle_leftnumber_get
    parameters({parameter("mDeviceId", "Mac"), parameter("DeviceType")}),  // 10 lowmachine_download_time
    signedIn("UploadData", P::SyncLogRecord),                              // 11 BgBottleSync
    signedIn("UploadData", P::SyncLogRows),                                // 12 user_device_sync
    signedIn("UploadData", P::SyncLogRecord),                              // 13 user_planweight_sync
    signedIn("UploadData", P::SyncLogRecord),                              // 14 user_plansleeptime_sync
    signedIn("UploadData", P::OlderUserTimestamps),                        // 15 getSignFour
    {{{"Mac", V::Owner}}, "UploadData", P::OlderDeviceTimestamps},         // 16 getSignFourAnonymous
    parameters({parameter("Sound"), parameter("Image")}),                  // 17 soundImage_upload
    {{parameter("word")}, "Image", P::ParameterValue, "Image"},            // 18 imageword_upload
    parameters({parameter("TokenRefresh", "ReToken"), parameter("Un", "NuvexaID")}),  // 19 token_refresh
    {},                                                                               // 20 host list
    signedIn("UploadData", P::ParametersInArray),  // 21 user_netdevice_bind
    signedIn("UploadData", P::ParametersInArray),  // 22 user_netdevice_unbind
    {},                                            // 23 productsale_get
    signedInWith({parameter("Note"),
                  parameter("TS"),
                  parameter("AccepterUn"),
                  {"ShareDataItem", V::Parameter, "ShareDataItem", true},
                  {"FollowDataItem", V::Parameter, "FollowDataItem", true}}),  // 24 relation_set
    signedInWith({parameter("AccepterUn"), parameter("TS")}),                  // 25 relation_remove
    signedIn(),                                                                // 26 doctor_download
    {},                                                                        // 27 GetWebSite
    {},                                                                        // 28 ProductList
    parameters({{"ProductId", V::Product}}),                                   // 29 ProductInfo
    store({}, "UploadData", P::StoreArray),                                    // 30 UpCart
    store({{"Couponcode", V::Product}}),                                       // 31 DownloadCart
    store({}, "UploadData", P::Parameters),                                    // 32 UpOrder
    store({{"PageSize", V::PageSize}, {"TS", V::Timestamp}}),                  // 33 DownloadOrder
    store({{"OrderId", V::Product},
           parameter("OrderTotal"),
           parameter("priceUnit", "PriceUnit"),
           parameter("PaidDate"),
           parameter("TransactionId")}),  // 34 Payment
    store({parameter("OrderId", "orderID"), parameter("DeleteOrCancle", "orderStatue"),
           parameter("Reason", "reason"), parameter("Comments", "comments")}),  // 35 CancleOrder
    store({{"OrderId", V::Product}}, "UploadData", P::StoreArray),              // 36 ReturnProduct
    store({}, "UploadData", P::StoreArray),                                     // 37 UpAddress
    store(),                                                                    // 38 DownLoadAddress
    parameters({{"OrderId", V::Product}}),                                      // 39 Tracking
    store({{"AppAdressId", V::Product}}),                                       // 40 DownLoadShippingMethod
    {},                                                                         // 41 DownloadStateProvince
    {},                                                                         // 42 DownloadService
    parameters({{"PayInfo", V::Product}}),                                      // 43 ApplePayEncryption
    signedInWith({{"PID", V::Pid}}),                                            // 44 science_download
    signedIn("UploadData", P::StoreArray),                                      // 45 sum_upload
    signedInWith({{"PageSize", V::PageSize}, {"TS", V::Timestamp}}),            // 46 patientcase_download
    signedInWith({{"StatusChangeTime", V::Constant, "0"}}),                     // 47 doctorRequest_download
    signedIn("Data", P::Parameters),                                            // 48 pushLog_Update
    signedIn("NewsKeys", P::Parameters),                                        // 49 news_batch_download
    parameters({parameter("VerifCode"), parameter("PhoneNumber")}),             // 50 bindCodeIsvalid
    signedIn("Data", P::Parameters),                                            // 51 bp_waring
    signedInWith({{"PaperKey", V::ParameterInteger, "PaperKey"}}),              // 52 newspaper_download
    signedIn("Interpretationkeys", P::Parameters),                              // 53 Interprebp_download
    signedIn("issues", P::StoreArray),                                          // 54 issue_update
    signedIn("Data", P::Parameters),                                            // 55 userdeviceinfo_up
    parameters({parameter("AppCode")}),                                         // 56 guideSetting_download
    signedIn(),                                                                 // 57 familyandmember_download
    signedInWith({parameter("changeType"),
                  parameter("fId"),
                  parameter("memberRule"),
                  parameter("memberUId"),
                  parameter("logoTS"),
                  parameter("birthday"),
                  parameter("gender"),
                  parameter("weight"),
                  parameter("height"),
                  parameter("ts"),
                  {"logoData", V::Picture, "logoData"}}),  // 58 familyMember_up_returnInfo
    signedIn("Data", P::Parameters),                       // 59 bpAge_download
    signedIn(),                                            // 60 actsonline_download
    signedIn("Msg", P::Parameters),                        // 61 msg_push
    signedInWith({{"uid", V::OwnerInteger},
                  parameter("devId"),
                  parameter("ver"),
                  parameter("btm"),
                  parameter("etm"),
                  parameter("stms"),
                  parameter("surl"),
                  parameter("stl"),
                  parameter("stype"),
                  parameter("pId")}),  // 62 statisH5StayTimes
}};

}  // namespace

const ServiceBody* serviceBody(int syncType) {
  // Any type outside 0..62 gives nullptr; both runWithSyncType and runAgain then return false
  // without sending.
  if (syncType < 0 || syncType >= static_cast<int>(kBodies.size())) return nullptr;
  return &kBodies[static_cast<std::size_t>(syncType)];
}

bool ServiceBody::speaksForAnAccount() const {
  // True when any field takes the Token value. Entry 0 gives true through signedIn, while entry
  // 16, keyed only by Mac, and entry 4, which has no fields, give false.
  return std::ranges::any_of(
      fields, [](const ServiceBodyField& field) { return field.value == ServiceValue::Token; });
}
