/*
 * Maps a channel number and an index to the operation word and the configured service code of that
 * slot. There is one static word table per channel. Each table is bundled with its code count and
 * configuration key into a row of kChannels, and the rows are ordered by CloudPortType. channelFor
 * bounds-checks the port type, and every public lookup goes through it. serviceCode first requires
 * a non-empty word, then reads the channel's configuration array at the same index and keeps the
 * text only if it has the shape of a code. The data-type predicates and the equal-sync key list
 * are fixed lists kept beside the tables.
 */
#include "Cloud4Function/core/CloudOperationTable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/foundation/Configuration.h"

namespace {

// Index = CloudDataType. The download table stops at 74: data type 75 has no download word.
constexpr std::array<std::string_view, 75> kDownloadWords = {"bp_download",
                                                             "anonymousbp_download",
                                                             "weight_download",
                                                             "anonymousweight_download",
                                                             "bg_download",
                                                             "anonymousbg_download",
                                                             "eaten_download",
                                                             "sport_download",
                                                             "weightplan_download",
                                                             "takemedicine_download",
                                                             "insulin_download",
                                                             "customfood_download",
                                                             "favoritefood_download",
                                                             "customsport_download",
                                                             "favoritesport_download",
                                                             "custommedicine_download",
                                                             "oxygen_download",
                                                             "anonymousoxygen_download",
                                                             "bodytemperature_download",
                                                             "amsport_download",
                                                             "amsportdaily_download",
                                                             "amsleep_download",
                                                             "amsleepperiodreport_download",
                                                             "",
                                                             "",
                                                             "",
                                                             "netdevices_of_user_get",
                                                             "netdevice_upgrade_info_get",
                                                             "",
                                                             "humidityTemperature_down",
                                                             "",
                                                             "workout_download",
                                                             "",
                                                             "",
                                                             "bg_ImageandSound_download",
                                                             "anonybg_ImageandSound_download",
                                                             "relation_download",
                                                             "vud_data_download",
                                                             "",
                                                             "dialogue_download",
                                                             "",
                                                             "planbp_download",
                                                             "",
                                                             "amplanrevise_download",
                                                             "",
                                                             "planbg_download",
                                                             "receivedevice_download",
                                                             "",
                                                             "detailed_download",
                                                             "RemainingSum_download",
                                                             "doctorRequest_download",
                                                             "",
                                                             "patientcase_download",
                                                             "",
                                                             "GHData_download",
                                                             "",
                                                             "TCData_download",
                                                             "",
                                                             "GTGData_download",
                                                             "",
                                                             "HDLCGData_download",
                                                             "",
                                                             "LDLCGData_download",
                                                             "",
                                                             "user_feedback_download",
                                                             "appVersion_download",
                                                             "DownloadCart",
                                                             "DownLoadCard",
                                                             "DownLoadAddress",
                                                             "DownloadOrder",
                                                             "",
                                                             "",
                                                             "",
                                                             "scienceList_download",
                                                             "bpfamily_download"};

// Index = CloudDataType, as in the download table, but here all 76 slots are filled in. Slots 23
// to 25 hold guest upload words, and the download table has no counterpart for them. The last
// word, bp_upload, repeats slot 0, so family readings use the same operation path as the holder's
// readings. They still have a code slot of their own in the upload configuration array.
constexpr std::array<std::string_view, 76> kUploadWords = {"bp_upload",
                                                           "anonymousbp_upload",
                                                           "weight_upload",
                                                           "anonymousweight_upload",
                                                           "bg_upload",
                                                           "anonymousbg_upload",
                                                           "eaten_upload",
                                                           "sport_upload",
                                                           "weightplan_upload",
                                                           "takemedicine_upload",
                                                           "insulin_upload",
                                                           "customfood_upload",
                                                           "favoritefood_upload",
                                                           "customsport_upload",
                                                           "favoritesport_upload",
                                                           "custommedicine_upload",
                                                           "oxygen_upload",
                                                           "anonymousoxygen_upload",
                                                           "bodytemperature_upload",
                                                           "amsport_upload",
                                                           "amsportdaily_upload",
                                                           "amsleep_upload",
                                                           "amsleepperiodreport_upload",
                                                           "bp_upload_guest",
                                                           "weight_upload_guest",
                                                           "bo_upload_guest",
                                                           "",
                                                           "",
                                                           "netdevice_upgrade_auth",
                                                           "",
                                                           "",
                                                           "workout_upload",
                                                           "",
                                                           "",
                                                           "bg_uploadImageandSound",
                                                           "anonybg_ImageandSound_upload",
                                                           "",
                                                           "",
                                                           "dialogue_upload",
                                                           "",
                                                           "planbp_upload",
                                                           "",
                                                           "amplanrevise_upload",
                                                           "",
                                                           "planbg_upload",
                                                           "",
                                                           "receivedevice_upload",
                                                           "satisfaction_upload",
                                                           "",
                                                           "",
                                                           "",
                                                           "ServiceStatus_Upload",
                                                           "",
                                                           "GHData_Upload",
                                                           "",
                                                           "TCData_Upload",
                                                           "",
                                                           "GTGData_Upload",
                                                           "",
                                                           "HDLCGData_Upload",
                                                           "",
                                                           "LDLCGData_Upload",
                                                           "",
                                                           "user_feedback",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "bp_upload"};

// Account channel: twelve words and twelve codes, so the word and code tables have the same size.
constexpr std::array<std::string_view, 12> kAccountWords = {"register",
                                                            "verify",
                                                            "userexist",
                                                            "user_upload",
                                                            "user_download",
                                                            "register_third",
                                                            "register_with_detail",
                                                            "changepwd",
                                                            "findpwd",
                                                            "getverifycode",
                                                            "verifycode",
                                                            "fast_verify"};

// Service channel: 63 words and 63 codes. Several words also appear on other channels
// (user_feedback, DownloadCart, DownloadOrder, DownLoadAddress, patientcase_download,
// doctorRequest_download). Codes are looked up by channel and index, so the same word can carry
// different codes.
constexpr std::array<std::string_view, 63> kServiceWords = {"sync_unit",
                                                            "amsearch",
                                                            "ambinding",
                                                            "amunbinding",
                                                            "user_feedback",
                                                            "amplanrevise",
                                                            "amadminunbinding",
                                                            "bingdingthirdpart",
                                                            "ForceUpdate",
                                                            "bgbottle_leftnumber_get",
                                                            "lowmachine_download_time",
                                                            "BgBottleSync",
                                                            "user_device_sync",
                                                            "user_planweight_sync",
                                                            "user_plansleeptime_sync",
                                                            "getSignFour",
                                                            "getSignFourAnonymous",
                                                            "soundImage_upload",
                                                            "imageword_upload",
                                                            "token_refresh",
                                                            "ServiceHostListByCountry_get",
                                                            "user_netdevice_bind",
                                                            "user_netdevice_unbind",
                                                            "productsale_get",
                                                            "relation_set",
                                                            "relation_remove",
                                                            "doctor_download",
                                                            "GetWebSite",
                                                            "ProductList",
                                                            "ProductInfo",
                                                            "UpCart",
                                                            "DownloadCart",
                                                            "UpOrder",
                                                            "DownloadOrder",
                                                            "Payment",
                                                            "CancleOrder",
                                                            "ReturnProduct",
                                                            "UpAddress",
                                                            "DownLoadAddress",
                                                            "Tracking",
                                                            "DownLoadShippingMethod",
                                                            "DownloadStateProvince",
                                                            "DownloadService",
                                                            "ApplePayEncryption",
                                                            "science_download",
                                                            "sum_upload",
                                                            "patientcase_download",
                                                            "doctorRequest_download",
                                                            "pushLog_Update",
                                                            "news_batch_download",
                                                            "bindCodeIsvalid",
                                                            "bp_waring",
                                                            "newspaper_download",
                                                            "Interprebp_download",
                                                            "issue_update",
                                                            "userdeviceinfo_up",
                                                            "v2/guideSetting_download",
                                                            "familyandmember_download",
                                                            "familyMember_up_returnInfo",
                                                            "bpAge_download",
                                                            "v2/actsonline_download",
                                                            "msg_push",
                                                            "statisH5StayTimes"};

// Equal-sync channel: three words, matching the three entries of equalKeyArray.
constexpr std::array<std::string_view, 3> kEqualSyncWords = {
    "BgBottle_leftnumber_sync", "lowmachine_upload_time", "setBgBottleLeftNumber"};

// Device channel: seven words and seven codes, with no empty slot.
constexpr std::array<std::string_view, 7> kDeviceWords = {
    "setDeviceConfig",   "getDeviceConfig", "SetUserGroup", "KA50_Bind",
    "KA50Data_DownLoad", "KA50Data_Update", "KA50_UnBind"};

// One channel's row: a view of its word table, plus how many codes its configuration array is
// expected to carry. codeCount can exceed wordCount (download has 75 words and 76 codes), and an
// index past wordCount has no word and therefore no code.
struct Channel {
  // Points into one of the static word arrays above, which last for the whole program.
  const std::string_view* words;
  int wordCount;
  int codeCount;
  // Names the configuration entry that is read as an array of codes, indexed the same way as the
  // words.
  const char* configurationKey;
};

// Takes wordCount from the array's own size N, so editing a table cannot leave its count stale.
// codeCount is passed in separately and is never checked against N.
template <std::size_t N>
constexpr Channel channel(const std::array<std::string_view, N>& words, int codeCount, const char* key) {
  return Channel{words.data(), static_cast<int>(N), codeCount, key};
}

// Row order must follow CloudPortType (Download 0 through Device 5), because channelFor indexes
// this array with the raw port type. Swapping two rows would make each of those channels answer
// with the other's words and configuration key.
constexpr std::array<Channel, 6> kChannels = {
    channel(kDownloadWords, 76, "cloud.serviceCodes.download"),
    channel(kUploadWords, 76, "cloud.serviceCodes.upload"),
    channel(kAccountWords, 12, "cloud.serviceCodes.account"),
    channel(kServiceWords, 63, "cloud.serviceCodes.service"),
    channel(kEqualSyncWords, 3, "cloud.serviceCodes.equalSync"),
    channel(kDeviceWords, 7, "cloud.serviceCodes.device"),
};

const Channel* channelFor(int portType) {
  // Returns nullptr for any port type outside 0..5, such as -1 or 6. Each public lookup turns that
  // into 0 or "" instead of reading past the array.
  if (portType < 0 || portType >= static_cast<int>(kChannels.size())) return nullptr;
  return &kChannels[static_cast<std::size_t>(portType)];
}

// A configured code counts only if it is exactly 32 ASCII letters or digits. A 31-character text,
// a text containing a dash, or an empty value all fail.
bool isServiceCode(const std::string& code) {
  // Letters of either case pass, so codes are not limited to hexadecimal digits.
  return code.size() == 32 && std::all_of(code.begin(), code.end(), [](unsigned char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

}  // namespace

// Size of the channel's word table, or 0 for an unknown port type. For download this is 75, so a
// loop bounded by it never reaches index 75.
int CloudOperationTable::wordCount(int portType) {
  const Channel* c = channelFor(portType);
  return c ? c->wordCount : 0;
}

// Comes from the count fixed in kChannels, not from the length of the configured array; 0 for an
// unknown port type.
int CloudOperationTable::serviceCodeCount(int portType) {
  const Channel* c = channelFor(portType);
  return c ? c->codeCount : 0;
}

// For example, word(0, 74) gives "bpfamily_download", word(0, 75) gives "" because 75 equals the
// download word count, and word(1, 23) gives "bp_upload_guest".
std::string CloudOperationTable::word(int portType, int index) {
  const Channel* c = channelFor(portType);
  // The index is checked against wordCount, not codeCount, so download index 75 returns "" even
  // though that channel counts 76 codes.
  if (!c || index < 0 || index >= c->wordCount) return "";
  return std::string(c->words[index]);
}

std::string CloudOperationTable::serviceCode(int portType, int index) {
  // A code never outlives its word: a slot without an operation has no code, whatever the configuration says.
  if (word(portType, index).empty()) return "";
  // The word check above has already rejected a bad port type and any index outside the word
  // table. So here c is non-null and index lies in 0..wordCount-1. Without that check, port type 6
  // would dereference a null row.
  const Channel* c = channelFor(portType);
  // Reads the same index of the channel's configuration array; for example, serviceCode(1, 75)
  // takes element 75 of cloud.serviceCodes.upload.
  std::string code = platform::Configuration::shared()
                         .value(c->configurationKey)[static_cast<std::size_t>(index)]
                         .stringValue();
  // A value without the 32-character shape collapses to "", the same result as a slot with no
  // word.
  return isServiceCode(code) ? code : "";
}

// Built once on the first call and returned by reference afterwards. Equal-sync indexes 0 and 2
// share the key BottleId, and index 1 uses mDeviceId.
const std::vector<std::string>& CloudOperationTable::equalKeyArray() {
  static const std::vector<std::string> keys = {"BottleId", "mDeviceId", "BottleId"};
  return keys;
}

// Types 1, 3, 5, 17 and 35 are the slots whose download and upload words start with "anonymous" or
// "anony". Type 29 is in the set too, although its download word has no such prefix and its upload
// slot is empty.
bool CloudOperationTable::isAnomityDataType(int dataType) {
  switch (dataType) {
    case 1:
    case 3:
    case 5:
    case 17:
    case 29:
    case 35:
      return true;
    default:
      return false;
  }
}

// These are the slots of bp_upload_guest, weight_upload_guest and bo_upload_guest. Their download
// words are empty, so word and serviceCode return "" for these types on the download channel.
bool CloudOperationTable::isGuestDataType(int dataType) {
  return dataType == 23 || dataType == 24 || dataType == 25;
}
