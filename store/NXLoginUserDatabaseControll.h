#pragma once
// The photo file "UserPhoto.plist" in documents/ that keeps the portrait an editor is working on, and the
// operations that turn the application delegate's sign-in record (loginUserInfoDic) into a User row and make
// it the current user. Class operations only, main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"
#include "store/model/User.h"

class NXLoginUserDatabaseControll {
 public:
  static std::string dataFilePath();
  // The bytes under "UserPhoto"; nullopt when the file or the key is missing.
  static std::optional<platform::Data> getUserPhoto();
  // Keeps the photo under "UserPhoto" (other keys of the file stay); no data keeps the default portrait
  // scaled to 128 points on its longer side. A failed write leaves the previous file.
  static void SavePhoto(const std::optional<platform::Data>& photo);
  // The photo (or "userdefalthead.png" without data) scaled so that its longer side is `height`.
  static ui::ImagePtr getUserPhoto(const std::optional<platform::Data>& photo, double height);

  // From the sign-in record's "UserInfoDic" and "nonRequiredUserInfo": finds or inserts the User, fills it,
  // makes it the current user and saves.
  static void addOneUser(std::int64_t cloudSerialNumber);
  // The same with the login name, password and number from the record's top level.
  static void AddOneUser();
  // Inserts a User with only login name, password and number ("OrderID") and saves; the current user stays.
  static void addCloudNameAndPWD();
  // Exact, case-sensitive match of the login name.
  static std::shared_ptr<User> obtainUser(const std::string& name);
  // The difference of the years (current locale's calendar); 0 without a birthday or for a later year.
  static int getAge(std::optional<platform::Date> birthday);
  // Do nothing; kept for their callers.
  static void updateEmailAndPRO();
  static void updateCurrentUser(const platform::Value& object);
};
