#pragma once
// The accounts in the store: which User row is the signed-in account holder ("CurrentUserKey"), lookups by
// login name (ignoring case, no pattern characters) and by cloud user number, the local guest, the merge of
// the profile downloaded from the cloud, and portrait images. Class operations only, main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"
#include "store/model/User.h"
#include "store/objectstore/Context.h"

class NXUserDatabaseControllerYQ {
 public:
  using Date = platform::Date;

  // Object posted with the controller's notifications.
  static const void* classObject();

  static std::shared_ptr<User> getCurrentUser();
  static std::shared_ptr<User> getCurrentUserWithContext(
      const std::shared_ptr<objectstore::Context>& context);
  // Stores the login name under "CurrentUserKey" and writes the defaults at once ("0": nobody).
  static void setCurrentUser(const std::string& name);

  // The first User whose login name equals `name` ignoring case; null for an empty name.
  static std::shared_ptr<User> getOneUser(const std::string& name);
  static std::shared_ptr<User> getOneUser(const std::string& name,
                                          const std::shared_ptr<objectstore::Context>& context);
  static std::shared_ptr<User> getOneUserYQ(const std::string& name);
  // The first User whose cloudSerialNumber equals the text's integer value; null for an empty text.
  static std::shared_ptr<User> getOneUserViaUserID(const std::string& userID);
  static std::shared_ptr<User> getOneUserViaUserID(const std::string& userID,
                                                   const std::shared_ptr<objectstore::Context>& context);
  // Every User row; nullopt when there is none.
  static std::optional<std::vector<std::shared_ptr<User>>> getAllUser();
  // Deletes the first matching User at the next save; its readings, members and reminders are detached,
  // not deleted. Always true.
  static bool deleteOneUser(const std::string& name);

  static bool isHaveGuestUser();
  // Inserts the local guest (not saved here).
  static void addGuestUser();
  static void createGuestUser();
  // The current account is a real cloud account: not exactly "Demo" or "Guest". Also true with no current
  // user; the AM form answers false then.
  static bool isNormalUser();
  static bool isNormalUserForAMInit();

  // Merges the account holder's profile downloaded from the cloud into the current User (not saved here).
  // The stored age stays when the profile has no "age", as downloaded profiles never do.
  static void updateDatasOfCloudDatas(const platform::Value& profile);

  // The portrait made from the data when it holds more than 1024 bytes, else the default portrait
  // "默认头像.png". The sex does not change the answer.
  static ui::ImagePtr getPhotoOfUser(const std::optional<platform::Data>& portrait, int sex);
  // The image redrawn into exactly `size` at scale 1, stretched; keeping the proportions is the caller's
  // matter.
  static ui::ImagePtr getThumbnails(const ui::ImagePtr& image, ui::Size size);

  // "yyyy-MM-dd HH:mm:ss" in the device's zone; nullopt when the text does not match.
  static std::optional<Date> getDateFromString(std::string_view text);
  // A User with this login name (ignoring case) and exactly this password exists.
  static bool isSuccessLogin(const std::string& name, const std::string& password);
  // Inserts a copy of the main fields of `user` (not saved here).
  static void addUser(const std::shared_ptr<User>& user);
  // Does nothing; kept for its callers.
  static void EditUser(const std::shared_ptr<User>& user);
  // Locale-based unit defaults ("en_US" and "en_CA" count as imperial); each writes the defaults.
  static std::string getHeightUnit();
  static std::string getWeightUnit();
  static void initializeUserDefualt();

  // The User's fields under keys of the same name; absent fields leave their key out.
  static platform::Value createUploadToCloudUserInfoDicWithUser(const std::shared_ptr<User>& user);
  // Sends that dictionary to the cloud (queue number 900).
  static void uploadUserInfoToCloudWithUser(const std::shared_ptr<User>& user);
};
