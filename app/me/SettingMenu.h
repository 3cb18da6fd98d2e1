#pragma once
// What the Me page lists: the account header and the menu of the account's pages, with each row's text,
// icon, the page it opens (by screen name) and the count event its tap records; and the header's texts.

#include <string>
#include <string_view>

inline constexpr char kProfileEditorScreen[] = "NXUserEditViewController";
inline constexpr char kFamilyDoctorPageScreen[] = "DVXPhoneDoctorView2";
inline constexpr char kFamilyDoctorGuideScreen[] = "DVXPhoneDoctorViewController";

struct SettingMenuRow {
  const char* text;
  const char* image;
  // The screen the row opens; the family-doctor row chooses its page when tapped (familyDoctorScreenFor).
  const char* screen;
  // Recorded under "我的" before the page opens; none when null.
  const char* countEvent;
};

inline constexpr int kSettingSectionCount = 4;
inline constexpr int kSettingHeaderSection = 0;

// An account signed in with WeChat or Xiaomi: "@mi" or "@weixin" anywhere in its name.
bool isThirdPartyAccount(std::string_view accountName);
// 1, 2, 2 (1 for a WeChat or Xiaomi account) and 4 rows for sections 0 to 3; 0 for any other.
int settingRowCount(int section, std::string_view accountName);
// The menu row; null for the header row and for rows beyond the menu.
const SettingMenuRow* settingMenuRow(int section, int row, std::string_view accountName);
bool isFamilyDoctorRow(const SettingMenuRow& row);
// The service page while "MyDoctor<account>" is "YES", else the guide to the service.
const char* familyDoctorScreenFor(const std::string& accountName);

struct SettingHeaderCard {
  std::string nickname;
  // The account name; of a WeChat account only its last 16 characters, shrunk to fit.
  std::string accountText;
  bool accountShrinksToFit = false;
};

SettingHeaderCard settingHeaderFor(const std::string& nickname, const std::string& accountName);
