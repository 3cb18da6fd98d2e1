/*
 * Holds the Me page's menu rows as fixed tables and answers, per section and row, which row to
 * show, picking the shorter second section for WeChat or Xiaomi accounts. Row counts and row
 * lookups choose the same table for an account, so settingRowCount and settingMenuRow must change
 * together. The family-doctor row is recognised by its address, and its screen is resolved when
 * tapped from a per-account user default. The header card trims a WeChat account name to its last
 * characters.
 */
#include "app/me/SettingMenu.h"

#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf16.h"

namespace {

namespace vocabulary = statistics_vocabulary;

// A longer WeChat account name keeps only this many UTF-16 units from its end; for example, 20
// units keep units 4 to 19.
constexpr std::size_t kWeChatAccountCharacters = 16;

constexpr SettingMenuRow kDevices{"我的设备", "我的设备.png", "NXDeviceManagerViewController",
                                  vocabulary::kEventMyDevice};
constexpr SettingMenuRow kFamily{"我的亲友", "我的亲友.png", "FamilyManagementViewController",
                                 vocabulary::kEventMyFamily};
constexpr SettingMenuRow kPassword{"修改密码", "修改密码.png", "NXChangePasswordViewController", nullptr};
constexpr SettingMenuRow kPreferences{"偏好设置", "语音设置.png", "NXVoiceSettingViewController",
                                      vocabulary::kEventPreferences};
// A WeChat or Xiaomi account opens its preferences without a count event.
constexpr SettingMenuRow kThirdPartyPreferences{"偏好设置", "语音设置.png", "NXVoiceSettingViewController",
                                                nullptr};
constexpr SettingMenuRow kFamilyDoctor{"家庭医生服务", "家庭医生服务.png", kFamilyDoctorGuideScreen,
                                       vocabulary::kEventFamilyDoctor};
constexpr SettingMenuRow kFeedback{"意见反馈", "意见反馈.png", "NXFeedbackViewController",
                                   vocabulary::kEventFeedback};
constexpr SettingMenuRow kGuide{"测量指导", "测量指导.png", "MeasureGuideViewController",
                                vocabulary::kEventMeasuringGuide};
constexpr SettingMenuRow kAbout{"关于Domivara", "关于Domivara.png", "NXAboutUsViewController",
                                vocabulary::kEventAbout};

// Section 0 is the header and has no table here; sections 1 to 3 map to these arrays in display
// order.
constexpr const SettingMenuRow* kSection1[] = {&kDevices, &kFamily};
constexpr const SettingMenuRow* kSection2[] = {&kPassword, &kPreferences};
constexpr const SettingMenuRow* kThirdPartySection2[] = {&kThirdPartyPreferences};
constexpr const SettingMenuRow* kSection3[] = {&kFamilyDoctor, &kFeedback, &kGuide, &kAbout};

// A bounds-checked lookup: a negative row, or one at or past N, gives null instead of reading
// outside the array.
template <std::size_t N>
const SettingMenuRow* rowOf(const SettingMenuRow* const (&rows)[N], int row) {
  return row >= 0 && row < static_cast<int>(N) ? rows[row] : nullptr;
}

}  // namespace

bool isThirdPartyAccount(std::string_view accountName) {
  return accountName.find("@mi") != std::string_view::npos ||
         accountName.find("@weixin") != std::string_view::npos;
}

int settingRowCount(int section, std::string_view accountName) {
  switch (section) {
    case kSettingHeaderSection:
      return 1;
    case 1:
      return std::size(kSection1);
    case 2:
      // This must pick the same array as settingMenuRow does for section 2, or counts and rows
      // would disagree for that account.
      return isThirdPartyAccount(accountName) ? std::size(kThirdPartySection2) : std::size(kSection2);
    case 3:
      return std::size(kSection3);
    default:
      return 0;
  }
}

const SettingMenuRow* settingMenuRow(int section, int row, std::string_view accountName) {
  switch (section) {
    case 1:
      return rowOf(kSection1, row);
    case 2:
      return isThirdPartyAccount(accountName) ? rowOf(kThirdPartySection2, row) : rowOf(kSection2, row);
    case 3:
      return rowOf(kSection3, row);
    default:
      return nullptr;
  }
}

bool isFamilyDoctorRow(const SettingMenuRow& row) {
  // The match is by address, so only the kFamilyDoctor constant matches; a copy with equal fields
  // does not.
  return &row == &kFamilyDoctor;
}

const char* familyDoctorScreenFor(const std::string& accountName) {
  // The flag is kept under a per-account key; for example, account "a@b" reads "MyDoctora@b". Only
  // exactly "YES" opens the service page.
  bool active = platform::UserDefaults::standard().string("MyDoctor" + accountName) == "YES";
  return active ? kFamilyDoctorPageScreen : kFamilyDoctorGuideScreen;
}

SettingHeaderCard settingHeaderFor(const std::string& nickname, const std::string& accountName) {
  SettingHeaderCard card{nickname, accountName, false};
  // Any "@weixin" name is set to shrink to fit, even one of 16 units or fewer that keeps its full
  // text; a Xiaomi name is left as it is.
  if (accountName.find("@weixin") != std::string::npos) {
    std::size_t length = platform::utf16Length(accountName);
    if (length > kWeChatAccountCharacters)
      card.accountText = platform::utf16Substring(
          accountName, {length - kWeChatAccountCharacters, kWeChatAccountCharacters});
    card.accountShrinksToFit = true;
  }
  return card;
}
